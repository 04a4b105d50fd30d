/*
 * Connects the permission interface to the application's checkers, mostly by plain forwarding;
 * only the notification request is answered here without consulting them.
 */
#include "settings/SystemPermissionRequests.h"

#include "MainThread.h"
#include "applife/PermissionsChecker.h"
#include "HostPaths.h"
#include "applife/TCCPermissionsDetector.h"

namespace zelvix {

bool SystemPermissionRequests::hasPrivacyGrants()
{
    return TCCPermissionsDetector::keepsPrivacyDatabase(platform::HostPaths::real());
}

void SystemPermissionRequests::notificationState(std::function<void(PermissionState)> answer)
{
    PermissionsChecker::notificationState(std::move(answer));
}

void SystemPermissionRequests::requestNotificationAuthorization(std::function<void()> done)
{
    // There is no outcome to pass on, so `done` only tells the caller to go on, typically by
    // asking `notificationState` again.
    platform::runOnMainThread(std::move(done));
}

PermissionState SystemPermissionRequests::requestAutomationAccess()
{
    return PermissionsChecker::requestAutomationAccess();
}

bool SystemPermissionRequests::checkFullDiskAccess()
{
    return TCCPermissionsDetector::checkFullDiskAccess();
}

void SystemPermissionRequests::openFullDiskAccessSettings()
{
    TCCPermissionsDetector::openFullDiskAccessSettings();
}

} // namespace zelvix
