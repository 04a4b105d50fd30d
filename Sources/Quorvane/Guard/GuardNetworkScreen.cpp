#include "GuardNetworkScreen.h"

namespace zelvix {

GuardNetworkScreen::GuardNetworkScreen(GuardController& controller)
    : QObject(&controller), m_controller(controller)
{
    connect(&controller, &GuardController::activeNetworkSocketsChanged, this,
            &GuardNetworkScreen::activeNetworkSocketsChanged);
    connect(&controller, &GuardController::isLoadingPrivacyNetworkChanged, this,
            &GuardNetworkScreen::isLoadingPrivacyNetworkChanged);
    connect(&controller, &GuardController::networkIntegrityReportChanged, this,
            &GuardNetworkScreen::networkIntegrityReportChanged);
    connect(&controller, &GuardController::isFlushingDNSChanged, this,
            &GuardNetworkScreen::isFlushingDNSChanged);
    connect(&controller, &GuardController::processTreeNodesChanged, this,
            &GuardNetworkScreen::processTreeNodesChanged);
    connect(&controller, &GuardController::isLoadingProcessTreeChanged, this,
            &GuardNetworkScreen::isLoadingProcessTreeChanged);
}

} // namespace zelvix
