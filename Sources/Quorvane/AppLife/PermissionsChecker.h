#pragma once

#include "NotificationAuthorizationStatus.h"
#include "PermissionState.h"

#include <QString>

#include <functional>

namespace zelvix {

class NotificationCenter;

/// The notification and Automation probes of the welcome screen. Stateless.
class PermissionsChecker
{
public:
    /// Runs one AppleScript; true when it did not fail.
    using ScriptRunner = std::function<bool(const QString& source)>;

    static constexpr const char* finderProbeScript = "tell application \"Finder\" to get name";
    static constexpr const char* systemEventsProbeScript =
        "tell application \"System Events\" to get name of first process";

    /// Answers, on the main thread, the notification permission of the current centre.
    static void notificationState(std::function<void(PermissionState)> answer);
    static void notificationState(NotificationCenter& center, std::function<void(PermissionState)> answer);
    static PermissionState stateForAuthorizationStatus(NotificationAuthorizationStatus status);

    /// Runs both Automation probe scripts (the second whatever the first gave); granted
    /// only when neither failed. Blocks while they run: call it off the main thread.
    static PermissionState requestAutomationAccess();
    static PermissionState requestAutomationAccess(const ScriptRunner& runScript);

    /// The runner used by `requestAutomationAccess()`; replaced by the script host.
    static void setDefaultScriptRunner(ScriptRunner runner);
};

} // namespace zelvix
