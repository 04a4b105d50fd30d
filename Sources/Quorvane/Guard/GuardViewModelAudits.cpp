/*
 * Runs the Guard audits and the user's actions on their results: permission resets, process
 * termination and external volume scans. Single questions go through runAudit, which raises a
 * flag, asks the engine, publishes the answer and then runs a follow-up. Larger refreshes chain
 * several questions with step and inTurn, collect the answers in a shared round and publish them
 * together at the end. Permission resets and a successful termination finish by refreshing the
 * list they changed, so the screens show the state as read back.
 */
#include "GuardAuditRun.h"
#include "GuardDashboardScreen.h"
#include "GuardNetworkScreen.h"
#include "GuardPrivacyScreen.h"
#include "GuardSettingsScreen.h"
#include "GuardSystemScreen.h"
#include "shared/BackgroundWork.h"
#include "guard-texts/GuardKindNames.h"
#include "guard-texts/GuardKitTexts.h"
#include "GuardPreferences.h"
#include "GuardViewModel.h"
#include "PolishPlural.h"
#include "texts/Text.h"

namespace zelvix {
namespace {

/// A client the reset tool would read as "every program" or as an option of its own.
bool isUnsafeClient(const QString& client)
{
    // Trimming comes first, so that leading blanks can't hide a dash: "   " becomes empty and "
    // -x" becomes "-x", and both are refused, while "org.example.app" passes.
    const QString trimmed = client.trimmed();
    return trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('-'));
}

using GuardAuditRun::thenOnMain;

/// One question of a round: asks when its turn comes, keeps the answer, then lets the next ask.
using Step = std::function<void(std::function<void()> next)>;

// Building a step asks nothing; `ask` is called only when the step itself is run. `next` follows
// `keep` whether or not the answer holds a value, so an empty answer leaves its field empty and
// the round goes on.
template <typename Ask, typename Keep> Step step(QObject* receiver, Ask ask, Keep keep)
{
    return [receiver, ask = std::move(ask), keep = std::move(keep)](std::function<void()> next) {
        thenOnMain(ask(), receiver, [keep, next = std::move(next)](auto answer) {
            keep(answer);
            next();
        });
    };
}

/// Runs `steps` one after the other, then `done`; nothing more once the receiver is gone.
void inTurn(QList<Step> steps, std::function<void()> done)
{
    // The end of the recursion, and also the path of an empty list, for which `done` runs at once
    // inside the caller.
    if (steps.isEmpty()) {
        done();
        return;
    }
    // The first step is taken out before the list is moved into the continuation, which therefore
    // holds only the rest. With steps A and B, A's answer calls inTurn with B alone, B's answer
    // calls it with an empty list, and that call runs `done`.
    Step first = steps.takeFirst();
    first([steps = std::move(steps), done = std::move(done)] { inTurn(steps, done); });
}

// The answers of one privacy refresh, held through a shared pointer by its steps and its final
// callback. A field stays empty until its step has an answer, and each refresh makes a round of
// its own, so two refreshes never mix their answers.
struct PrivacyRound
{
    std::optional<GuardEngine::HardwarePrivacy> hardware;
    std::optional<TCCAuditResult> tcc;
    std::optional<QList<NetworkConnectionItem>> sockets;
    std::optional<QList<PrivacyAccessEvent>> events;
    std::optional<DormantPermissionsReport> dormant;
};

// The same kind of holder for the module audits. Here an empty field has a meaning at the end:
// that result isn't published, and the screen's setter for it isn't called.
struct UltraRound
{
    std::optional<QList<QuarantineAuditItem>> quarantine;
    std::optional<RansomwareAuditResult> ransomware;
    std::optional<QList<USBVolumeScanResult>> volumes;
    std::optional<SystemExtensionsAuditReport> extensions;
    std::optional<SudoersIntegrityReport> sudoers;
    std::optional<SystemIntegrityReport> integrity;
};

} // namespace

// T can't be deduced from the arguments, so each caller names the answer type itself. The body is
// defined in this source file, so other source files can't instantiate it from the header's
// declaration alone.
template <typename T, typename Operation, typename Publish, typename After>
void GuardViewModel::runAudit(AuditFlag flag, Operation operation, Publish publish, After after)
{
    GuardAuditRun::refresh<T>(this, m_environment.engine, std::move(flag), std::move(operation), std::move(publish),
                              std::move(after));
}

// Expands to a lambda that needs `this`, a field of m_audits and a signal named after that field
// with "Changed" added. The field is written before the signal, so listeners read the new value.
#define GUARD_FLAG(name)                                                                                     \
    [this](bool on) {                                                                                        \
        m_audits.name = on;                                                                                  \
        emit name##Changed();                                                                                \
    }
// The counterpart for results: it replaces the whole stored value with the answer and then
// announces it under the same naming rule.
#define GUARD_PUBLISH(name)                                                                                  \
    [this](const auto& value) {                                                                              \
        m_audits.name = value;                                                                               \
        emit name##Changed();                                                                                \
    }

namespace {
// Fills the follow-up argument of runAudit when publishing the answer is all there is to do.
constexpr auto nothingAfter = [](const auto&) {};
}

void GuardViewModel::refreshPrivacyAndNetwork()
{
    // Raised before the work is queued, so the loading state already shows when this method
    // returns.
    GUARD_FLAG(isLoadingPrivacyNetwork)(true);
    inTask([this] {
        // The engine pointer and the audit function are copied into locals, so the steps reach
        // them without going through the controller, which may be gone before a background answer
        // arrives.
        std::shared_ptr<GuardEngineCalls> engine = m_environment.engine;
        auto audit = m_environment.auditDormantPermissions;
        auto round = std::make_shared<PrivacyRound>();
        inTurn(
            {
                step(
                    this, [engine] { return engine->checkHardwarePrivacy(); },
                    [round](auto answer) { round->hardware = answer; }),
                step(
                    this, [engine] { return engine->auditTCCPermissions(); },
                    [round](auto answer) { round->tcc = answer; }),
                step(
                    this, [engine] { return engine->inspectNetworkSockets(); },
                    [round](auto answer) { round->sockets = answer; }),
                step(
                    this, [engine] { return engine->getRecentPrivacyEvents(); },
                    [round](auto answer) { round->events = answer; }),
                // It reads every grant and its application's last use: off the main thread.
                step(
                    this, [audit] { return BackgroundWork::run([audit] { return audit(30); }); },
                    [round](auto answer) { round->dormant = answer; }),
            },
            [this, round] {
                // A question without an answer falls back to a default or an empty list here, so
                // it clears what was shown before. The module refresh below differs: it leaves the
                // old result in place.
                const GuardEngine::HardwarePrivacy hardware =
                    round->hardware.value_or(GuardEngine::HardwarePrivacy{});
                const TCCAuditResult tcc = round->tcc.value_or(TCCAuditResult{});
                m_audits.isMicActive = hardware.isMicInUse;
                emit isMicActiveChanged();
                m_audits.isCameraActive = hardware.isCameraInUse;
                emit isCameraActiveChanged();
                m_audits.tccPermissions = tcc.entries;
                emit tccPermissionsChanged();
                // Passed on as the optional it is, so a missing report stays distinct from a
                // report with nothing in it.
                m_audits.dormantPermissionsReport = round->dormant;
                emit dormantPermissionsReportChanged();
                m_audits.needsFullDiskAccessForTCC = tcc.needsFullDiskAccess;
                emit needsFullDiskAccessForTCCChanged();
                m_audits.activeNetworkSockets = round->sockets.value_or(QList<NetworkConnectionItem>());
                emit activeNetworkSocketsChanged();
                m_audits.recentPrivacyEvents = round->events.value_or(QList<PrivacyAccessEvent>());
                emit recentPrivacyEventsChanged();
                // Lowered last, after the other signals, so whoever waits for the flag finds the
                // whole round published.
                GUARD_FLAG(isLoadingPrivacyNetwork)(false);
            });
    });
    // Called directly while the round above is still queued, so it starts first, and the loading
    // flag doesn't wait for it.
    privacy()->refreshBrowserExtensions();
}

// The new tree replaces the old one as a whole, so a pid taken from an earlier list may no longer
// be found in it.
void GuardViewModel::refreshProcessTree()
{
    runAudit<QList<ProcessTreeNode>>(
        GUARD_FLAG(isLoadingProcessTree), [](GuardEngineCalls& e) { return e.auditProcessTree(); },
        GUARD_PUBLISH(processTreeNodes), nothingAfter);
}

void GuardViewModel::resetTCCPermission(const TCCPermissionEntry& entry)
{
    // A blank client would withdraw the service from every program.
    if (isUnsafeClient(entry.clientIdentifier))
        return;
    // There is no flag to raise and nothing to store: the outcome matters only to the follow-up,
    // which shows it.
    runAudit<std::pair<bool, GuardSentence>>(
        AuditFlag{},
        [entry](GuardEngineCalls& e) { return e.resetTCCPermission(entry.service, entry.clientIdentifier); },
        [](const auto&) {},
        [this](const std::pair<bool, GuardSentence>& outcome) {
            // The engine's text says itself whether it worked.
            showMessage(GuardKitTexts::worded(outcome.second));
            // Refreshed for either outcome, so the permission list comes from a new audit and not
            // from the reset's own claim.
            refreshPrivacyAndNetwork();
        });
}

void GuardViewModel::revokeDormantPermission(const DormantPermissionItem& item)
{
    if (isUnsafeClient(item.clientIdentifier))
        return;
    // Copied out of the environment so that the worker thread uses nothing of the controller.
    auto reset = m_environment.resetDormantPermission;
    // The reset tool is waited for; off the main thread.
    thenOnMain(BackgroundWork::run([reset, item] { return reset(item.service, item.clientIdentifier); }),
               this, [this, item](std::optional<bool> reset) {
                   // An empty answer counts as a failed reset, so success is reported only on an
                   // explicit true.
                   if (reset.value_or(false)) {
                       showMessage(t("guardDormantRevoked"_key, GuardKindNames::of(item.service),
                                     item.appName));
                   } else {
                       showMessage(t("guardDormantRevokeFailed"_key, item.appName));
                   }
                   refreshPrivacyAndNetwork();
               });
}

// The engine is called from the event loop, after this method has returned to its caller.
void GuardViewModel::openTCCSettings(TCCPermissionCategory category)
{
    inTask([this, category] { m_environment.engine->openTCCSettings(category); });
}

void GuardViewModel::terminateProcess(const ProcessTreeNode& node)
{
    // The desktop's own processes and ours are never ended from the list, whatever the engine
    // would allow.
    if (m_environment.isProtectedProcess(node)) {
        showFailedKill();
        return;
    }
    // A pid can be reused once its process has ended, so the start time goes along with it to
    // identify the process that was listed.
    runAudit<bool>(
        AuditFlag{}, [node](GuardEngineCalls& e) { return e.terminateProcess(node.pid, node.startTime); },
        [](bool) {},
        [this, node](bool ended) {
            if (!ended) {
                showFailedKill();
                return;
            }
            showMessage(t("guardProcessTerminated"_key, node.name, node.pid));
            // Only a successful end refreshes the tree; a refusal or a failure shows its message
            // and leaves the list as it was.
            refreshProcessTree();
        });
}

// Shared by the refusal of a protected process and by a failed attempt, so both show the same
// text.
void GuardViewModel::showFailedKill()
{
    showMessage(t("guardProcessTerminateFailed"_key));
}

// The six questions are asked one at a time, each after the previous answer, so a slow audit
// delays the publishing of them all.
void GuardViewModel::refreshGuardUltraModules()
{
    inTask([this] {
        std::shared_ptr<GuardEngineCalls> engine = m_environment.engine;
        auto round = std::make_shared<UltraRound>();
        inTurn(
            {
                step(
                    this, [engine] { return engine->auditQuarantine(std::nullopt); },
                    [round](auto answer) { round->quarantine = answer; }),
                step(
                    this, [engine] { return engine->auditRansomware(std::nullopt); },
                    [round](auto answer) { round->ransomware = answer; }),
                step(
                    this, [engine] { return engine->auditUSBMounts(); },
                    [round](auto answer) { round->volumes = answer; }),
                step(
                    this, [engine] { return engine->auditSystemExtensions(); },
                    [round](auto answer) { round->extensions = answer; }),
                step(
                    this, [engine] { return engine->auditSudoersAndHelpers(); },
                    [round](auto answer) { round->sudoers = answer; }),
                step(
                    this, [engine] { return engine->auditSystemIntegrity(false); },
                    [round](auto answer) { round->integrity = answer; }),
            },
            // Published together once all six have answered; no flag and no message here.
            [this, round] {
                // Each result is checked on its own: if only the sudoers audit gave no answer, the
                // other five are published and the sudoers report already shown stays.
                if (round->quarantine)
                    system()->setQuarantineAuditItems(*round->quarantine);
                if (round->ransomware)
                    system()->setRansomwareAuditResult(*round->ransomware);
                if (round->volumes)
                    privacy()->setUSBVolumeScanResults(*round->volumes);
                if (round->extensions)
                    system()->setSystemExtensionsReport(*round->extensions);
                if (round->sudoers)
                    system()->setSudoersReport(*round->sudoers);
                if (round->integrity)
                    dashboard()->setSystemIntegrityReport(*round->integrity);
            });
    });
}

namespace {

/// The module message for the threats found on external volumes; none without threats.
std::optional<QString> externalVolumeThreatsMessage(const QList<USBVolumeScanResult>& volumes)
{
    // Adds up the threats of the volumes: 2, 0 and 3 give 5, and the message names that total, not
    // the volumes. A sum of zero returns no text, which callers take as nothing to announce.
    qsizetype threats = 0;
    for (const USBVolumeScanResult& volume : volumes)
        threats += volume.threats.size();
    if (threats == 0)
        return std::nullopt;
    return t("guardVolumeThreatsFound"_key,
             platform::PolishPlural::counted(threats, t("guardNounThreatOne"_key),
                                             t("guardNounThreatFew"_key),
                                             t("guardNounThreatMany"_key)));
}

} // namespace

// The results reach the privacy screen before the message is shown; a scan that finds no threats
// updates the screen without a message.
void GuardViewModel::scanUSBMounts()
{
    runAudit<QList<USBVolumeScanResult>>(
        [this](bool on) { setLoadingGuardUltra(on); }, [](GuardEngineCalls& e) { return e.auditUSBMounts(); },
        [this](const QList<USBVolumeScanResult>& volumes) { privacy()->setUSBVolumeScanResults(volumes); },
        [this](const QList<USBVolumeScanResult>& volumes) {
            if (const auto message = externalVolumeThreatsMessage(volumes))
                showMessage(*message);
        });
}

void GuardViewModel::handleVolumeMounted(const QString&)
{
    // The audit looks at every external volume; one just mounted is among them when it counts.
    // Found as the volume arrives, the threats are announced like a live alert.
    if (!m_shieldStatus.isUSBSentryActive)
        return;
    // The shield is checked when the volume arrives and not again when the audit answers. The
    // total covers each volume in the answer, so mounting one without threats beside another with
    // 2 still announces 2.
    runAudit<QList<USBVolumeScanResult>>(
        [this](bool on) { setLoadingGuardUltra(on); }, [](GuardEngineCalls& e) { return e.auditUSBMounts(); },
        [this](const QList<USBVolumeScanResult>& volumes) { privacy()->setUSBVolumeScanResults(volumes); },
        [this](const QList<USBVolumeScanResult>& volumes) {
            const auto message = externalVolumeThreatsMessage(volumes);
            if (!message)
                return;
            // The message inside the application is shown whatever the preference says; only the
            // notification depends on it.
            showMessage(*message);
            if (m_environment.preferences->notifyOnThreat())
                m_environment.notify(t("guardTitle"_key), *message);
        });
}

#undef GUARD_PUBLISH
#undef GUARD_FLAG

} // namespace zelvix
