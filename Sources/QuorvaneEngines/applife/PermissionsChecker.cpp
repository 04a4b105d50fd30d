/*
 * Reduces two kinds of permission answers to a PermissionState. The notification status comes
 * through a callback of the notification centre and is mapped before it is handed on, while the
 * Automation answer is put together directly from two probe calls.
 */
#include "applife/PermissionsChecker.h"

#include "alerts/NotificationCenter.h"

namespace zelvix {

void PermissionsChecker::notificationState(std::function<void(PermissionState)> answer)
{
    notificationState(NotificationCenter::current(), std::move(answer));
}

void PermissionsChecker::notificationState(NotificationCenter& center,
                                           std::function<void(PermissionState)> answer)
{
    // The callback is moved into the lambda, so it stays alive even if the status arrives after
    // this function has returned.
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
    // The limited forms of permission count as granted too.
    case NotificationAuthorizationStatus::authorized:
    case NotificationAuthorizationStatus::provisional:
    case NotificationAuthorizationStatus::ephemeral:
        return PermissionState::granted;
    }
    // Reached only by a value outside the enumerators above; with no default label, the compiler
    // can warn when a new one is not handled.
    return PermissionState::unknown;
}

PermissionState PermissionsChecker::requestAutomationAccess()
{
    return requestAutomationAccess([](AutomationTarget) { return true; });
}

PermissionState PermissionsChecker::requestAutomationAccess(const AutomationProbe& probe)
{
    // Both results are stored first, because calling the probes inside the && would skip the
    // second after a refusal of the first.
    const bool fileManager = probe(AutomationTarget::fileManager);
    const bool sessionProcesses = probe(AutomationTarget::sessionProcesses);
    return fileManager && sessionProcesses ? PermissionState::granted : PermissionState::denied;
}

} // namespace zelvix
