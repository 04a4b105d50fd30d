#pragma once

#include "alerts/NotificationContent.h"

namespace zelvix {

/// One notification to show at once. A request with the identifier of a notification
/// still on screen replaces it.
struct NotificationRequest
{
    QString identifier;
    NotificationContent content;

    /// A new random identifier in the upper-case 8-4-4-4-12 form.
    static QString makeIdentifier();

    friend bool operator==(const NotificationRequest&, const NotificationRequest&) = default;
};

} // namespace zelvix
