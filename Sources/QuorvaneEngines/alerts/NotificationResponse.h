#pragma once

#include "alerts/NotificationSubject.h"

#include <QString>

namespace zelvix {

/// The user's answer to a notification: which notification (its request identifier,
/// category and subject) and which action they chose.
struct NotificationResponse
{
    /// The action of clicking the notification itself rather than one of its buttons.
    static constexpr const char* defaultActionIdentifier = "default";

    QString requestIdentifier;
    QString categoryIdentifier;
    NotificationSubject userInfo;
    QString actionIdentifier;

    friend bool operator==(const NotificationResponse&, const NotificationResponse&) = default;
};

} // namespace zelvix
