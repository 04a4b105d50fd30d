/*
 * Serves the privacy group's data to QML from two sources. Grants, live device state and recent
 * events stay in the controller, whose signals are passed on here, while extensions, the hardware
 * audit and volumes are stored in this object. The two refresh methods ask the engine and hand the
 * answer to the same public setters that other callers use.
 */
#include "GuardPrivacyScreen.h"

#include "GuardAuditRun.h"

namespace zelvix {

// The controller is also the QObject parent, so it deletes this screen with its other children.
GuardPrivacyScreen::GuardPrivacyScreen(GuardController& controller)
    : QObject(&controller), m_controller(controller)
{
    // Signal to signal: nothing is copied here, and the getters read the controller's value when
    // QML asks.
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
}

void GuardPrivacyScreen::refreshBrowserExtensions()
{
    GuardAuditRun::refresh<QList<BrowserExtensionItem>>(
        this, m_controller.engine(), [this](bool on) { setLoadingBrowserExtensions(on); },
        [](GuardEngineCalls& e) { return e.scanBrowserExtensions(); },
        [this](const QList<BrowserExtensionItem>& extensions) { setBrowserExtensions(extensions); },
        [](const auto&) {});
}

// Passes no flag callback, as this audit has no loading property. The last handler is empty, so a
// failure leaves the previous report in place.
void GuardPrivacyScreen::refreshHardwareSpy()
{
    GuardAuditRun::refresh<HardwareSpyReport>(
        this, m_controller.engine(), {}, [](GuardEngineCalls& e) { return e.auditHardwareSpy(); },
        [this](const HardwareSpyReport& report) { setHardwareSpyReport(report); }, [](const auto&) {});
}

// Emits even when the new report equals the old one; an empty optional clears the report.
void GuardPrivacyScreen::setHardwareSpyReport(std::optional<HardwareSpyReport> report)
{
    m_hardwareSpy = std::move(report);
    emit hardwareSpyReportChanged();
}

void GuardPrivacyScreen::setBrowserExtensions(QList<BrowserExtensionItem> extensions)
{
    m_browserExtensions = std::move(extensions);
    emit browserExtensionsChanged();
}

void GuardPrivacyScreen::setLoadingBrowserExtensions(bool loading)
{
    m_isLoadingBrowserExtensions = loading;
    emit isLoadingBrowserExtensionsChanged();
}

void GuardPrivacyScreen::setUSBVolumeScanResults(QList<USBVolumeScanResult> volumes)
{
    m_usbVolumes = std::move(volumes);
    emit usbVolumeScanResultsChanged();
}

} // namespace zelvix
