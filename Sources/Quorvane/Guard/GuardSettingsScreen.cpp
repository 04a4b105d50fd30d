/*
 * Keeps the latest hardening audit and its loading flag, both written through setters that store
 * before they signal, so a handler reading the property back sees the new value.
 */
#include "GuardSettingsScreen.h"

#include "GuardAuditRun.h"

namespace zelvix {

// Parented to the controller, whose destruction also deletes this screen.
GuardSettingsScreen::GuardSettingsScreen(GuardController& controller)
    : QObject(&controller), m_controller(controller)
{
}

void GuardSettingsScreen::refreshHardeningPosture()
{
    GuardAuditRun::refresh<HardeningAuditReport>(
        this, m_controller.engine(), [this](bool on) { setLoadingHardening(on); },
        [](GuardEngineCalls& e) { return e.auditHardeningPosture(); },
        [this](const HardeningAuditReport& report) { setHardeningReport(report); }, [](const auto&) {});
}

void GuardSettingsScreen::setHardeningReport(std::optional<HardeningAuditReport> report)
{
    // An empty optional clears the kept report.
    m_hardening = std::move(report);
    emit hardeningReportChanged();
}

void GuardSettingsScreen::setLoadingHardening(bool loading)
{
    m_isLoadingHardening = loading;
    emit isLoadingHardeningChanged();
}

} // namespace zelvix
