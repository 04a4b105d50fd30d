#pragma once

#include <QFlags>

namespace zelvix {

/// How a notification is presented while the application is in front.
enum class NotificationPresentationOption {
    banner = 0x1,
    sound = 0x2,
    list = 0x4,
    badge = 0x8,
};
Q_DECLARE_FLAGS(NotificationPresentationOptions, NotificationPresentationOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(NotificationPresentationOptions)

} // namespace zelvix
