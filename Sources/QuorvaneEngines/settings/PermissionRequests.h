#pragma once

#include "applife/PermissionState.h"

#include <functional>

namespace zelvix {

/// The permission probes and requests of the welcome screen: notifications, automation of
/// other applications, and Full Disk Access.
class PermissionRequests
{
public:
    virtual ~PermissionRequests() = default;

    /// Answers, on the main thread, whether notifications may be shown.
    /// Whether this system has the automation and Full Disk Access grants at all: only a system
    /// that keeps a privacy database does; elsewhere nothing is asked for either.
    virtual bool hasPrivacyGrants() = 0;
    virtual void notificationState(std::function<void(PermissionState)> answer) = 0;
    /// Asks the system to allow notifications with alerts and sounds; calls `done` on the
    /// main thread whatever the outcome.
    virtual void requestNotificationAuthorization(std::function<void()> done) = 0;
    /// Raises the automation prompts; granted only when both probes succeed. Blocks until
    /// they are answered: worker threads only.
    virtual PermissionState requestAutomationAccess() = 0;
    virtual bool checkFullDiskAccess() = 0;
    /// Opens the system settings where Full Disk Access is granted (where there are any).
    virtual void openFullDiskAccessSettings() = 0;
};

} // namespace zelvix
