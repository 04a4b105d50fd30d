#include "SystemPermissionRequests.h"

#include "MainThread.h"
#include "PermissionsChecker.h"
#include "HostPaths.h"
#include "TCCPermissionsDetector.h"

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
