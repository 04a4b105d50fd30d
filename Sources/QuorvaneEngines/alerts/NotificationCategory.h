#pragma once

#include "alerts/NotificationAction.h"

#include <vector>

namespace zelvix {

/// A kind of notification and the buttons, in order, that every notification of the
/// kind carries.
struct NotificationCategory
{
    QString identifier;
    std::vector<NotificationAction> actions;

    friend bool operator==(const NotificationCategory&, const NotificationCategory&) = default;
};

} // namespace zelvix
