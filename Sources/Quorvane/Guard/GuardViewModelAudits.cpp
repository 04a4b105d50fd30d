#include "GuardViewModel.h"

namespace zelvix {

void GuardViewModel::refreshPrivacyAndNetwork() {}

void GuardViewModel::refreshBrowserExtensions() {}

void GuardViewModel::refreshProcessTree() {}

void GuardViewModel::refreshHardeningPosture() {}

void GuardViewModel::refreshDylibAudit() {}

void GuardViewModel::refreshProfilesAudit() {}

void GuardViewModel::refreshNetworkIntegrity() {}

void GuardViewModel::refreshHardwareSpy() {}

void GuardViewModel::flushDNSCache() {}

void GuardViewModel::resetTCCPermission(const TCCPermissionEntry&) {}

void GuardViewModel::revokeDormantPermission(const DormantPermissionItem&) {}

void GuardViewModel::openTCCSettings(TCCPermissionCategory) {}

void GuardViewModel::terminateProcess(const ProcessTreeNode&) {}

void GuardViewModel::resetTCCPermission(const QString&) {}

void GuardViewModel::revokeDormantPermission(const QString&) {}

void GuardViewModel::openTCCSettings(const QString&) {}

void GuardViewModel::terminateProcess(int) {}

void GuardViewModel::refreshGuardUltraModules() {}

void GuardViewModel::refreshQuarantineAudit() {}

void GuardViewModel::runRansomwareCheck() {}

void GuardViewModel::scanUSBMounts() {}

void GuardViewModel::refreshSystemExtensions() {}

void GuardViewModel::refreshSudoersAudit() {}

} // namespace zelvix
