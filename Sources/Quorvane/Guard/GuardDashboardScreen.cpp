#include "GuardDashboardScreen.h"

namespace zelvix {

GuardDashboardScreen::GuardDashboardScreen(GuardController& controller)
    : QObject(&controller), m_controller(controller)
{
    connect(&controller, &GuardController::shieldStatusChanged, this,
            &GuardDashboardScreen::shieldStatusChanged);
    connect(&controller, &GuardController::activeAlertsChanged, this,
            &GuardDashboardScreen::activeAlertsChanged);
    connect(&controller, &GuardController::systemIntegrityReportChanged, this,
            &GuardDashboardScreen::systemIntegrityReportChanged);
}

} // namespace zelvix
