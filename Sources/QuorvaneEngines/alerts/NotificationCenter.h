#pragma once

#include "alerts/NotificationAuthorizationStatus.h"
#include "alerts/NotificationCategory.h"
#include "alerts/NotificationCenterDelegate.h"
#include "alerts/NotificationRequest.h"

#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace zelvix {

/// The desktop's notification service as the application uses it: show a notification
/// at once, take delivered ones away, declare the categories (buttons) and hear the
/// user's answers through a delegate. Main thread only; every answer arrives on it.
class NotificationCenter
{
public:
    /// Called once with the delivery error, or with nothing when the notification was shown.
    using Completion = std::function<void(const std::optional<QString>& error)>;

    virtual ~NotificationCenter() = default;

    /// The delegate is not owned; pass nullptr before it goes away.
    virtual void setDelegate(NotificationCenterDelegate* delegate) = 0;
    virtual NotificationCenterDelegate* delegate() const = 0;
    /// Replaces the set of categories that notifications may name.
    virtual void setNotificationCategories(const std::vector<NotificationCategory>& categories) = 0;
    /// Shows `request` now; no time-out, no trigger.
    virtual void add(const NotificationRequest& request, Completion completion = {}) = 0;
    /// Takes the notifications with these identifiers off the screen; unknown ones are ignored.
    virtual void removeDeliveredNotifications(const QStringList& identifiers) = 0;
    /// Answers, on the main thread, whether notifications can be shown.
    virtual void getAuthorizationStatus(std::function<void(NotificationAuthorizationStatus)> answer) = 0;

    /// The application's notification centre, on the user's session bus.
    static NotificationCenter& current();
};

} // namespace zelvix
