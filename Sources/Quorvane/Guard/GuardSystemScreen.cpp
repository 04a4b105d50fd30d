#include "GuardSystemScreen.h"

namespace zelvix {

GuardSystemScreen::GuardSystemScreen(GuardController& controller)
    : QObject(&controller), m_controller(controller)
{
    connect(&controller, &GuardController::dylibAuditResultChanged, this,
            &GuardSystemScreen::dylibAuditResultChanged);
    connect(&controller, &GuardController::isLoadingDylibsChanged, this,
            &GuardSystemScreen::isLoadingDylibsChanged);
    connect(&controller, &GuardController::profilesReportChanged, this,
            &GuardSystemScreen::profilesReportChanged);
    connect(&controller, &GuardController::isLoadingProfilesChanged, this,
            &GuardSystemScreen::isLoadingProfilesChanged);
    connect(&controller, &GuardController::quarantineAuditItemsChanged, this,
            &GuardSystemScreen::quarantineAuditItemsChanged);
    connect(&controller, &GuardController::ransomwareAuditResultChanged, this,
            &GuardSystemScreen::ransomwareAuditResultChanged);
    connect(&controller, &GuardController::systemExtensionsReportChanged, this,
            &GuardSystemScreen::systemExtensionsReportChanged);
    connect(&controller, &GuardController::sudoersReportChanged, this,
            &GuardSystemScreen::sudoersReportChanged);
}

} // namespace zelvix
