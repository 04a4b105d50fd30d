/*
 * Holds engine calls open until a test finishes them, so results, failures and their order can be
 * chosen by hand. Each method that returns a future goes through record or recordWith, or in the
 * case of scan does the same steps itself: it raises the counter, logs the name, appends a
 * PendingCall to the operation's list and returns its future. The test then takes the entry from
 * that list and calls succeed, fail or failWith on it. The latest session and shield status are
 * answered at once from plain fields. The path picker uses a PendingCall too, but finishes it
 * before returning.
 */
#pragma once

#include "guard/GuardEngineCalls.h"
#include "GuardEnvironment.h"
#include "UserFacingError.h"

#include <QPromise>

#include <type_traits>

#include <memory>
#include <mutex>

namespace zelvix::test {

/// One engine call the test finishes by hand, in whatever order it chooses.
template <typename T> class PendingCall
{
public:
    // QPromise can't be copied, so it is shared: the entry in a list, a copy of it and the future
    // handed out all belong to one call. Dropping the last copy unfinished cancels the future, as
    // QPromise does when destroyed.
    PendingCall() : m_promise(std::make_shared<QPromise<T>>()) { m_promise->start(); }
    QFuture<T> future() const { return m_promise->future(); }

    // A template so that PendingCall<void> compiles: a plain `const T&` parameter would be
    // ill-formed there as soon as the class is instantiated, while U matters only when this
    // overload is called.
    template <typename U = T> void succeed(const U& value)
    {
        m_promise->addResult(value);
        m_promise->finish();
    }
    /// Finishes with the default value (nothing for a call that answers nothing).
    void succeed()
    {
        // A call answering bool gives false here, and one answering an optional gives an empty
        // one. A void call has no result to add and is just finished.
        if constexpr (!std::is_void_v<T>)
            m_promise->addResult(T{});
        m_promise->finish();
    }
    void fail(const QString& description) { failWith(UserFacingError(description)); }
    /// Finishes by throwing `error` as its own type, as the engine passes the vault's errors on.
    template <typename E> void failWith(const E& error)
    {
        // The copy is made as E, the type known at compile time, so an error passed through a base
        // reference would lose its derived part. finish() must follow, since setException alone
        // doesn't mark the call finished.
        m_promise->setException(std::make_exception_ptr(error));
        m_promise->finish();
    }

private:
    std::shared_ptr<QPromise<T>> m_promise;
};

/// The engine as the controller sees it: every call is recorded and left pending.
class FakeGuardEngineCalls final : public GuardEngineCalls
{
public:
    // A scan carries a progress handler besides its argument, so it has a type of its own: a test
    // can call `onProgress` several times before it finishes `result`. Scans are held by shared
    // pointer, so a test's hold on one survives changes to the list.
    struct ScanCall
    {
        ScanScope scope;
        ProgressHandler onProgress;
        PendingCall<ScanSession> result;
    };

    // Read directly by latestSession() and shieldStatus(), which neither count nor log.
    std::optional<ScanSession> engineSession;
    GuardShieldStatus engineShields;
    // Rises together with `log`, but is a separate total: clearing `log` doesn't reset it.
    int calls = 0;
    /// Every call's operation name, in the order the controller made them.
    QStringList log;

    // One list per operation, oldest call first. Finishing an entry doesn't remove it, so the
    // second cancel is cancels[1] whether or not cancels[0] is finished. In the lists of pairs,
    // `first` is the call's argument and `second` the pending call.
    QList<std::shared_ptr<ScanCall>> scans;
    QList<PendingCall<void>> cancels;
    QList<std::pair<GuardFinding, PendingCall<QuarantineRecord>>> quarantines;
    QList<std::pair<QuarantineRecord, PendingCall<QuarantineRestoreOutcome>>> restores;
    QList<std::pair<QuarantineRecord, PendingCall<void>>> deletions;
    QList<PendingCall<QList<QuarantineRecord>>> listings;
    QList<std::pair<QString, PendingCall<bool>>> allowlistings;
    QList<PendingCall<std::optional<SystemBaselineSnapshot>>> baselineReads;
    QList<PendingCall<SystemBaselineSnapshot>> baselineCreations;
    QList<PendingCall<std::optional<BaselineDiffReport>>> baselineDiffs;
    QList<PendingCall<void>> baselineClears;

    QList<std::pair<std::pair<GuardEngine::Shield, bool>, PendingCall<void>>> shieldSwitches;
    QList<PendingCall<GuardEngine::HardwarePrivacy>> hardwarePrivacyChecks;
    QList<PendingCall<TCCAuditResult>> tccAudits;
    QList<PendingCall<QList<NetworkConnectionItem>>> socketInspections;
    QList<PendingCall<QList<PrivacyAccessEvent>>> privacyEventReads;
    QList<PendingCall<QList<BrowserExtensionItem>>> browserScans;
    QList<PendingCall<QList<ProcessTreeNode>>> processTreeAudits;
    // Two arguments are packed into an inner pair: a request for pid 42 with start time 7 is
    // stored with `first` as {42, 7}.
    QList<std::pair<std::pair<qint32, std::uint64_t>, PendingCall<bool>>> kills;
    QList<PendingCall<HardeningAuditReport>> hardeningAudits;
    QList<PendingCall<DylibAuditResult>> dylibAudits;
    QList<std::pair<std::pair<TCCPermissionCategory, std::optional<QString>>,
                    PendingCall<std::pair<bool, GuardSentence>>>>
        tccResets;
    QList<std::pair<TCCPermissionCategory, PendingCall<bool>>> settingsOpenings;
    QList<PendingCall<ConfigurationProfilesReport>> profileAudits;
    QList<PendingCall<NetworkIntegrityReport>> networkIntegrityAudits;
    QList<PendingCall<bool>> dnsFlushes;
    QList<PendingCall<HardwareSpyReport>> hardwareSpyAudits;
    QList<PendingCall<QList<QuarantineAuditItem>>> quarantineAudits;
    QList<PendingCall<RansomwareAuditResult>> ransomwareAudits;
    QList<PendingCall<QList<USBVolumeScanResult>>> usbAudits;
    QList<PendingCall<SystemExtensionsAuditReport>> extensionAudits;
    QList<PendingCall<SudoersIntegrityReport>> sudoersAudits;
    QList<std::pair<bool, PendingCall<SystemIntegrityReport>>> integrityAudits;

    std::optional<ScanSession> latestSession() const override { return engineSession; }
    GuardShieldStatus shieldStatus() const override { return engineShields; }

    QFuture<ScanSession> scan(const ScanScope& scope, ProgressHandler onProgress) override
    {
        ++calls;
        log.append(QStringLiteral("scan"));
        // recordWith stores one argument and the pending call; here the progress handler has to be
        // kept too, so its steps are repeated. The `{}` makes the fresh PendingCall.
        auto call = std::make_shared<ScanCall>(ScanCall{scope, std::move(onProgress), {}});
        scans.append(call);
        return call->result.future();
    }
    QFuture<void> cancelScan() override { return record("cancelScan", cancels); }
    QFuture<QuarantineRecord> quarantine(const GuardFinding& finding) override
    {
        return recordWith("quarantine", quarantines, finding);
    }
    QFuture<QuarantineRestoreOutcome> restore(const QuarantineRecord& record) override
    {
        return recordWith("restore", restores, record);
    }
    QFuture<void> permanentlyDelete(const QuarantineRecord& record) override
    {
        return recordWith("permanentlyDelete", deletions, record);
    }
    QFuture<QList<QuarantineRecord>> getQuarantinedItems() override
    {
        return record("getQuarantinedItems", listings);
    }
    QFuture<bool> addToAllowlist(const QString& key) override
    {
        return recordWith("addToAllowlist", allowlistings, key);
    }
    QFuture<std::optional<SystemBaselineSnapshot>> getActiveBaseline() override
    {
        return record("getActiveBaseline", baselineReads);
    }
    QFuture<SystemBaselineSnapshot> createBaselineSnapshot() override
    {
        return record("createBaselineSnapshot", baselineCreations);
    }
    QFuture<std::optional<BaselineDiffReport>> diffCurrentAgainstBaseline() override
    {
        return record("diffCurrentAgainstBaseline", baselineDiffs);
    }
    QFuture<void> clearBaselineSnapshot() override { return record("clearBaselineSnapshot", baselineClears); }

    QFuture<void> setShieldSwitch(GuardEngine::Shield shield, bool on) override
    {
        return recordWith("setShieldSwitch", shieldSwitches, std::pair{shield, on});
    }
    QFuture<GuardEngine::HardwarePrivacy> checkHardwarePrivacy() override
    {
        return record("checkHardwarePrivacy", hardwarePrivacyChecks);
    }
    QFuture<TCCAuditResult> auditTCCPermissions() override
    {
        return record("auditTCCPermissions", tccAudits);
    }
    QFuture<QList<NetworkConnectionItem>> inspectNetworkSockets() override
    {
        return record("inspectNetworkSockets", socketInspections);
    }
    QFuture<QList<PrivacyAccessEvent>> getRecentPrivacyEvents() override
    {
        return record("getRecentPrivacyEvents", privacyEventReads);
    }
    QFuture<QList<BrowserExtensionItem>> scanBrowserExtensions() override
    {
        return record("scanBrowserExtensions", browserScans);
    }
    QFuture<QList<ProcessTreeNode>> auditProcessTree() override
    {
        return record("auditProcessTree", processTreeAudits);
    }
    QFuture<bool> terminateProcess(qint32 pid, std::uint64_t startTime) override
    {
        return recordWith("terminateProcess", kills, std::pair{pid, startTime});
    }
    QFuture<HardeningAuditReport> auditHardeningPosture() override
    {
        return record("auditHardeningPosture", hardeningAudits);
    }
    QFuture<DylibAuditResult> auditDylibs() override { return record("auditDylibs", dylibAudits); }
    QFuture<std::pair<bool, GuardSentence>> resetTCCPermission(TCCPermissionCategory service,
                                                         const std::optional<QString>& client) override
    {
        return recordWith("resetTCCPermission", tccResets, std::pair{service, client});
    }
    QFuture<bool> openTCCSettings(TCCPermissionCategory service) override
    {
        return recordWith("openTCCSettings", settingsOpenings, service);
    }
    QFuture<ConfigurationProfilesReport> auditConfigurationProfiles() override
    {
        return record("auditConfigurationProfiles", profileAudits);
    }
    QFuture<NetworkIntegrityReport> auditNetworkIntegrity() override
    {
        return record("auditNetworkIntegrity", networkIntegrityAudits);
    }
    QFuture<bool> flushDNSCache() override { return record("flushDNSCache", dnsFlushes); }
    QFuture<HardwareSpyReport> auditHardwareSpy() override
    {
        return record("auditHardwareSpy", hardwareSpyAudits);
    }
    // The paths are not stored, here or in auditRansomware: the entry shows that an audit was
    // asked for, not for which paths.
    QFuture<QList<QuarantineAuditItem>> auditQuarantine(const std::optional<QStringList>&) override
    {
        return record("auditQuarantine", quarantineAudits);
    }
    QFuture<RansomwareAuditResult> auditRansomware(const std::optional<QStringList>&) override
    {
        return record("auditRansomware", ransomwareAudits);
    }
    QFuture<QList<USBVolumeScanResult>> auditUSBMounts() override
    {
        return record("auditUSBMounts", usbAudits);
    }
    QFuture<SystemExtensionsAuditReport> auditSystemExtensions() override
    {
        return record("auditSystemExtensions", extensionAudits);
    }
    QFuture<SudoersIntegrityReport> auditSudoersAndHelpers() override
    {
        return record("auditSudoersAndHelpers", sudoersAudits);
    }
    QFuture<SystemIntegrityReport> auditSystemIntegrity(bool forceRefresh) override
    {
        return recordWith("auditSystemIntegrity", integrityAudits, forceRefresh);
    }

private:
    // T follows from the list, so the list passed in decides the future's type. The future is
    // taken from the entry just stored, so finishing that entry later, or a copy of it, finishes
    // the future the controller holds.
    template <typename T> QFuture<T> record(const char* name, QList<PendingCall<T>>& list)
    {
        ++calls;
        log.append(QString::fromLatin1(name));
        list.append(PendingCall<T>());
        return list.last().future();
    }
    // A is deduced from both the list and the argument, and the two must agree exactly. For
    // terminateProcess, std::pair{pid, startTime} gives a pair of qint32 and std::uint64_t, the
    // type `kills` stores; an argument that would need a conversion doesn't compile.
    template <typename A, typename T>
    QFuture<T> recordWith(const char* name, QList<std::pair<A, PendingCall<T>>>& list, const A& argument)
    {
        ++calls;
        log.append(QString::fromLatin1(name));
        list.append({argument, PendingCall<T>()});
        return list.last().second.future();
    }
};

/// Answers with what the test put in `next`; counts its questions.
class FakePathPicker final : public PathPicker
{
public:
    // Not used up by a question: the same URLs are answered until the test changes them, and an
    // empty list if it sets none.
    QList<QUrl> next;
    QStringList titles;
    QStringList messages;

    QFuture<QList<QUrl>> pickFilesAndFolders(const QString& buttonTitle, const QString& message) override
    {
        titles.append(buttonTitle);
        messages.append(message);
        // Finished before it goes out of scope, so destroying the promise doesn't cancel the
        // future; the caller gets one that already has its result.
        PendingCall<QList<QUrl>> answer;
        answer.succeed(next);
        return answer.future();
    }
};

} // namespace zelvix::test
