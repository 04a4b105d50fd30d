#pragma once

#include "alerts/NotificationPresentationOptions.h"
#include "alerts/NotificationRequest.h"
#include "alerts/NotificationResponse.h"

#include <functional>

namespace zelvix {

/// Receives the user's answers to the application's notifications. Main thread.
class NotificationCenterDelegate
{
public:
    virtual ~NotificationCenterDelegate() = default;

    /// How to present `request` while the application is in front.
    virtual NotificationPresentationOptions willPresent(const NotificationRequest& request) = 0;
    /// The user chose an action; `completionHandler` must be called once, before or after
    /// the work the answer starts.
    virtual void didReceive(const NotificationResponse& response,
                            std::function<void()> completionHandler) = 0;
};

} // namespace zelvix
