#include "GuardSettingsScreen.h"

namespace zelvix {

GuardSettingsScreen::GuardSettingsScreen(GuardController& controller)
    : QObject(&controller), m_controller(controller)
{
    connect(&controller, &GuardController::hardeningReportChanged, this,
            &GuardSettingsScreen::hardeningReportChanged);
    connect(&controller, &GuardController::isLoadingHardeningChanged, this,
            &GuardSettingsScreen::isLoadingHardeningChanged);
}

} // namespace zelvix
