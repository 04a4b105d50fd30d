/*
 * Serves the network screen from two sources: values relayed from the controller, and a
 * name-resolution report and flush flag held here. Both engine jobs go through the shared audit
 * runner, and a successful flush starts a new audit so the report reflects the emptied cache.
 */
#include "GuardNetworkScreen.h"

#include "GuardAuditRun.h"
#include "texts/Text.h"

namespace zelvix {

GuardNetworkScreen::GuardNetworkScreen(GuardController& controller)
    : QObject(&controller), m_controller(controller)
{
    // The getters read the controller directly, so its change signals are passed on here; without
    // them QML bindings on this screen would keep old values.
    connect(&controller, &GuardController::activeNetworkSocketsChanged, this,
            &GuardNetworkScreen::activeNetworkSocketsChanged);
    connect(&controller, &GuardController::isLoadingPrivacyNetworkChanged, this,
            &GuardNetworkScreen::isLoadingPrivacyNetworkChanged);
    connect(&controller, &GuardController::processTreeNodesChanged, this,
            &GuardNetworkScreen::processTreeNodesChanged);
    connect(&controller, &GuardController::isLoadingProcessTreeChanged, this,
            &GuardNetworkScreen::isLoadingProcessTreeChanged);
}

void GuardNetworkScreen::flushDNSCache()
{
    GuardAuditRun::refresh<bool>(
        this, m_controller.engine(), [this](bool on) { setFlushingDNS(on); },
        [](GuardEngineCalls& e) { return e.flushDNSCache(); }, [](bool) {},
        [this](bool flushed) {
            if (!flushed)
                return;
            m_controller.showMessage(t("guardDNSCacheFlushed"_key));
            refreshNetworkIntegrity();
        });
}

void GuardNetworkScreen::refreshNetworkIntegrity()
{
    // The empty second callback means an audit has no busy flag, unlike the flush.
    GuardAuditRun::refresh<NetworkIntegrityReport>(
        this, m_controller.engine(), {}, [](GuardEngineCalls& e) { return e.auditNetworkIntegrity(); },
        [this](const NetworkIntegrityReport& report) { setNetworkIntegrityReport(report); }, [](const auto&) {});
}

void GuardNetworkScreen::setNetworkIntegrityReport(std::optional<NetworkIntegrityReport> report)
{
    // Stored before the signal, so handlers read the new report. The signal goes out even when the
    // report is unchanged.
    m_integrity = std::move(report);
    emit networkIntegrityReportChanged();
}

void GuardNetworkScreen::setFlushingDNS(bool flushing)
{
    m_isFlushingDNS = flushing;
    emit isFlushingDNSChanged();
}

} // namespace zelvix
