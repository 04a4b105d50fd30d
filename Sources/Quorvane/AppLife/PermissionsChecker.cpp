#include "PermissionsChecker.h"

#include "NotificationCenter.h"

#include <mutex>

namespace zelvix {
namespace {

std::mutex& runnerMutex()
{
    static std::mutex mutex;
    return mutex;
}

PermissionsChecker::ScriptRunner& defaultRunner()
{
    // Without the script host there is no Apple-event consent to ask for: both probes
    // are answered as the host answers them.
    static PermissionsChecker::ScriptRunner runner = [](const QString& source) {
        return source == QLatin1String(PermissionsChecker::finderProbeScript) ||
               source == QLatin1String(PermissionsChecker::systemEventsProbeScript);
    };
    return runner;
}

} // namespace

void PermissionsChecker::notificationState(std::function<void(PermissionState)> answer)
{
    notificationState(NotificationCenter::current(), std::move(answer));
}

void PermissionsChecker::notificationState(NotificationCenter& center,
                                           std::function<void(PermissionState)> answer)
{
    center.getAuthorizationStatus([answer = std::move(answer)](NotificationAuthorizationStatus status) {
        answer(stateForAuthorizationStatus(status));
    });
}

PermissionState PermissionsChecker::stateForAuthorizationStatus(NotificationAuthorizationStatus status)
{
    switch (status) {
    case NotificationAuthorizationStatus::notDetermined:
        return PermissionState::unknown;
    case NotificationAuthorizationStatus::denied:
        return PermissionState::denied;
    case NotificationAuthorizationStatus::authorized:
    case NotificationAuthorizationStatus::provisional:
    case NotificationAuthorizationStatus::ephemeral:
        return PermissionState::granted;
    }
    return PermissionState::unknown;
}

PermissionState PermissionsChecker::requestAutomationAccess()
{
    ScriptRunner runner;
    {
        std::lock_guard lock(runnerMutex());
        runner = defaultRunner();
    }
    return requestAutomationAccess(runner);
}

PermissionState PermissionsChecker::requestAutomationAccess(const ScriptRunner& runScript)
{
    const bool finder = runScript(QString::fromLatin1(finderProbeScript));
    const bool systemEvents = runScript(QString::fromLatin1(systemEventsProbeScript));
    return finder && systemEvents ? PermissionState::granted : PermissionState::denied;
}

void PermissionsChecker::setDefaultScriptRunner(ScriptRunner runner)
{
    std::lock_guard lock(runnerMutex());
    defaultRunner() = std::move(runner);
}

} // namespace zelvix
