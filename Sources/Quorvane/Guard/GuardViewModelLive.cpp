#include "GuardViewModel.h"

namespace zelvix {

void GuardViewModel::togglePersistenceSentinel() {}

void GuardViewModel::togglePrivacySentinel() {}

void GuardViewModel::toggleNetworkMonitor() {}

void GuardViewModel::toggleShield(const QString&) {}

void GuardViewModel::quarantineAlert(const RealTimeSecurityAlert&) {}

void GuardViewModel::dismissAlert(const QUuid&) {}

void GuardViewModel::quarantineAlert(const QString&) {}

void GuardViewModel::dismissAlert(const QString&) {}

} // namespace zelvix
