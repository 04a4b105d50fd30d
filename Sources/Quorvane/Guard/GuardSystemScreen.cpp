/*
 * Runs the system audits and holds their last answers. Each refresh method supplies a loading
 * flag, an engine call and a setter to one private template, which passes them on to
 * GuardAuditRun. The library and profile audits have flags of their own here, while the other four
 * switch the controller's shared one. Answers land in setters that store the value first and then
 * emit, so a handler reads the new state.
 */
#include "GuardSystemScreen.h"

#include "GuardAuditRun.h"
#include "texts/Text.h"

namespace zelvix {
namespace {
// A generic lambda, so one empty callable fits the result type of each audit that has no
// follow-up.
constexpr auto nothingAfter = [](const auto&) {};
}

GuardSystemScreen::GuardSystemScreen(GuardController& controller) : QObject(&controller), m_controller(controller) {}

// Callers name only T, the answer type; the callables' types are deduced. The definition can stay
// in this source file because the template is private and instantiated only here. The engine is
// taken from the controller on each run.
template <typename T, typename Operation, typename Publish, typename After>
void GuardSystemScreen::runAudit(std::function<void(bool)> flag, Operation operation, Publish publish, After after)
{
    GuardAuditRun::refresh<T>(this, m_controller.engine(), std::move(flag), std::move(operation), std::move(publish),
                              std::move(after));
}

// Builds a new callback per run that forwards to the controller, where the shared flag lives;
// nothing about it is stored in this screen.
std::function<void(bool)> GuardSystemScreen::guardUltraFlag()
{
    return [this](bool on) { m_controller.setLoadingGuardUltra(on); };
}

void GuardSystemScreen::refreshDylibAudit()
{
    runAudit<DylibAuditResult>([this](bool on) { setLoadingDylibs(on); },
                               [](GuardEngineCalls& e) { return e.auditDylibs(); },
                               [this](const DylibAuditResult& result) { setDylibAuditResult(result); }, nothingAfter);
}

void GuardSystemScreen::refreshProfilesAudit()
{
    runAudit<ConfigurationProfilesReport>(
        [this](bool on) { setLoadingProfiles(on); }, [](GuardEngineCalls& e) { return e.auditConfigurationProfiles(); },
        [this](const ConfigurationProfilesReport& report) { setProfilesReport(report); }, nothingAfter);
}

void GuardSystemScreen::refreshQuarantineAudit()
{
    // The engine call takes an optional argument, and std::nullopt leaves it unset.
    runAudit<QList<QuarantineAuditItem>>(
        guardUltraFlag(), [](GuardEngineCalls& e) { return e.auditQuarantine(std::nullopt); },
        [this](const QList<QuarantineAuditItem>& items) { setQuarantineAuditItems(items); }, nothingAfter);
}

void GuardSystemScreen::runRansomwareCheck()
{
    runAudit<RansomwareAuditResult>(
        guardUltraFlag(), [](GuardEngineCalls& e) { return e.auditRansomware(std::nullopt); },
        [this](const RansomwareAuditResult& result) { setRansomwareAuditResult(result); },
        [this](const RansomwareAuditResult& result) {
            if (result.isRansomwareDetected())
                m_controller.showMessage(t("guardRansomwareIndicators"_key, result.threats.size()));
        });
}

void GuardSystemScreen::refreshSystemExtensions()
{
    runAudit<SystemExtensionsAuditReport>(
        guardUltraFlag(), [](GuardEngineCalls& e) { return e.auditSystemExtensions(); },
        [this](const SystemExtensionsAuditReport& report) { setSystemExtensionsReport(report); }, nothingAfter);
}

void GuardSystemScreen::refreshSudoersAudit()
{
    runAudit<SudoersIntegrityReport>(
        guardUltraFlag(), [](GuardEngineCalls& e) { return e.auditSudoersAndHelpers(); },
        [this](const SudoersIntegrityReport& report) { setSudoersReport(report); }, nothingAfter);
}

// Takes an optional so that a caller can also clear the answer with std::nullopt; the plain result
// from the audit converts to a filled one.
void GuardSystemScreen::setDylibAuditResult(std::optional<DylibAuditResult> result)
{
    m_dylibAudit = std::move(result);
    emit dylibAuditResultChanged();
}

void GuardSystemScreen::setLoadingDylibs(bool loading)
{
    // Emits even when the value is unchanged, so setting the same state twice notifies twice.
    m_isLoadingDylibs = loading;
    emit isLoadingDylibsChanged();
}

void GuardSystemScreen::setProfilesReport(std::optional<ConfigurationProfilesReport> report)
{
    m_profiles = std::move(report);
    emit profilesReportChanged();
}

void GuardSystemScreen::setLoadingProfiles(bool loading)
{
    m_isLoadingProfiles = loading;
    emit isLoadingProfilesChanged();
}

// A plain list, unlike the other answers: empty stands both for an audit that has not answered yet
// and for one that found no items.
void GuardSystemScreen::setQuarantineAuditItems(QList<QuarantineAuditItem> items)
{
    m_quarantineAudit = std::move(items);
    emit quarantineAuditItemsChanged();
}

void GuardSystemScreen::setRansomwareAuditResult(std::optional<RansomwareAuditResult> result)
{
    m_ransomware = std::move(result);
    emit ransomwareAuditResultChanged();
}

void GuardSystemScreen::setSystemExtensionsReport(std::optional<SystemExtensionsAuditReport> report)
{
    m_systemExtensions = std::move(report);
    emit systemExtensionsReportChanged();
}

void GuardSystemScreen::setSudoersReport(std::optional<SudoersIntegrityReport> report)
{
    m_sudoers = std::move(report);
    emit sudoersReportChanged();
}

} // namespace zelvix
