#include "GuardPrivacyScreen.h"

namespace zelvix {

GuardPrivacyScreen::GuardPrivacyScreen(GuardController& controller)
    : QObject(&controller), m_controller(controller)
{
    connect(&controller, &GuardController::tccPermissionsChanged, this,
            &GuardPrivacyScreen::tccPermissionsChanged);
    connect(&controller, &GuardController::dormantPermissionsReportChanged, this,
            &GuardPrivacyScreen::dormantPermissionsReportChanged);
    connect(&controller, &GuardController::needsFullDiskAccessForTCCChanged, this,
            &GuardPrivacyScreen::needsFullDiskAccessForTCCChanged);
    connect(&controller, &GuardController::isMicActiveChanged, this, &GuardPrivacyScreen::isMicActiveChanged);
    connect(&controller, &GuardController::isCameraActiveChanged, this,
            &GuardPrivacyScreen::isCameraActiveChanged);
    connect(&controller, &GuardController::recentPrivacyEventsChanged, this,
            &GuardPrivacyScreen::recentPrivacyEventsChanged);
    connect(&controller, &GuardController::hardwareSpyReportChanged, this,
            &GuardPrivacyScreen::hardwareSpyReportChanged);
    connect(&controller, &GuardController::browserExtensionsChanged, this,
            &GuardPrivacyScreen::browserExtensionsChanged);
    connect(&controller, &GuardController::isLoadingBrowserExtensionsChanged, this,
            &GuardPrivacyScreen::isLoadingBrowserExtensionsChanged);
    connect(&controller, &GuardController::usbVolumeScanResultsChanged, this,
            &GuardPrivacyScreen::usbVolumeScanResultsChanged);
}

} // namespace zelvix
