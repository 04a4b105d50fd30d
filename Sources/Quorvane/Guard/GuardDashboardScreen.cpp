#include "GuardDashboardScreen.h"

namespace zelvix {

GuardDashboardScreen::GuardDashboardScreen(GuardController& controller)
    : QObject(&controller), m_controller(controller)
{
    connect(&controller, &GuardController::shieldStatusChanged, this,
            &GuardDashboardScreen::shieldStatusChanged);
    connect(&controller, &GuardController::activeAlertsChanged, this,
            &GuardDashboardScreen::activeAlertsChanged);
}

void GuardDashboardScreen::setSystemIntegrityReport(std::optional<SystemIntegrityReport> report)
{
    m_integrity = std::move(report);
    emit systemIntegrityReportChanged();
}

} // namespace zelvix
