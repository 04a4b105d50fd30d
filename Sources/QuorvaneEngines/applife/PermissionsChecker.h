#pragma once

#include "alerts/NotificationAuthorizationStatus.h"
#include "applife/PermissionState.h"

#include <QString>

#include <functional>

namespace zelvix {

class NotificationCenter;

/// The notification and Automation probes of the welcome screen. Stateless.
class PermissionsChecker
{
public:
    /// What the Automation consent covers: driving the file manager and reading the
    /// session's processes.
    enum class AutomationTarget {
        fileManager,
        sessionProcesses,
    };
    /// Asks for the consent over one target; true when it is given.
    using AutomationProbe = std::function<bool(AutomationTarget target)>;

    /// Answers, on the main thread, the notification permission of the current centre.
    static void notificationState(std::function<void(PermissionState)> answer);
    static void notificationState(NotificationCenter& center, std::function<void(PermissionState)> answer);
    static PermissionState stateForAuthorizationStatus(NotificationAuthorizationStatus status);

    /// Probes both targets (the second whatever the first gave); granted only when both
    /// consent. Blocks while they run: call it off the main thread. This system asks no
    /// consent to drive the file manager or read the session's processes, so the default
    /// probe gives it.
    static PermissionState requestAutomationAccess();
    static PermissionState requestAutomationAccess(const AutomationProbe& probe);
};

} // namespace zelvix
