/*
 * Sets the boundary between the Guard controller and the security engine: an abstract class and a
 * factory that returns it as a shared pointer. Calls answer through a QFuture, except the two
 * const readers, which return their value directly. Some results feed later calls: the record that
 * `quarantine` yields is the kind `restore` and `permanentlyDelete` take, and
 * `getQuarantinedItems` lists such records.
 */
#pragma once

#include "BaselineDiffReport.h"
#include "GuardEngine.h"
#include "GuardShieldStatus.h"
#include "QuarantineRecord.h"
#include "ScanProgress.h"
#include "ScanScope.h"
#include "ScanSession.h"
#include "SystemBaselineSnapshot.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace zelvix {

/// The security engine as the Guard controller calls it. Futures finish on the engine's
/// threads and rethrow the engine's errors; the two readers answer at once on any thread.
/// `host()` forwards to the engine; tests complete the futures of a fake by hand.
class GuardEngineCalls
{
public:
    using ProgressHandler = std::function<void(const ScanProgress&)>;

    // Virtual so that deleting an implementation through a pointer to this class runs its own
    // destructor.
    virtual ~GuardEngineCalls() = default;

    // Empty when there is no session to give, so test it before reading.
    virtual std::optional<ScanSession> latestSession() const = 0;
    virtual GuardShieldStatus shieldStatus() const = 0;

    /// `onProgress` may be called on any thread.
    virtual QFuture<ScanSession> scan(const ScanScope& scope, ProgressHandler onProgress) = 0;
    virtual QFuture<void> cancelScan() = 0;

    virtual QFuture<QuarantineRecord> quarantine(const GuardFinding& finding) = 0;
    virtual QFuture<QuarantineRestoreOutcome> restore(const QuarantineRecord& record) = 0;
    virtual QFuture<void> permanentlyDelete(const QuarantineRecord& record) = 0;
    virtual QFuture<QList<QuarantineRecord>> getQuarantinedItems() = 0;
    // Two outcomes need handling besides success: a false result and an engine error thrown when
    // the result is read.
    virtual QFuture<bool> addToAllowlist(const QString& key) = 0;

    virtual QFuture<std::optional<SystemBaselineSnapshot>> getActiveBaseline() = 0;
    virtual QFuture<SystemBaselineSnapshot> createBaselineSnapshot() = 0;
    virtual QFuture<std::optional<BaselineDiffReport>> diffCurrentAgainstBaseline() = 0;
    virtual QFuture<void> clearBaselineSnapshot() = 0;

    // Sets one shield per call; switching two takes two calls and two futures.
    virtual QFuture<void> setShieldSwitch(GuardEngine::Shield shield, bool on) = 0;

    virtual QFuture<GuardEngine::HardwarePrivacy> checkHardwarePrivacy() = 0;
    virtual QFuture<TCCAuditResult> auditTCCPermissions() = 0;
    virtual QFuture<QList<NetworkConnectionItem>> inspectNetworkSockets() = 0;
    virtual QFuture<QList<PrivacyAccessEvent>> getRecentPrivacyEvents() = 0;
    virtual QFuture<QList<BrowserExtensionItem>> scanBrowserExtensions() = 0;
    virtual QFuture<QList<ProcessTreeNode>> auditProcessTree() = 0;
    // The system may reuse a `pid` once its process has ended, so the start time goes with it;
    // take both from the same reading.
    virtual QFuture<bool> terminateProcess(qint32 pid, std::uint64_t startTime) = 0;
    virtual QFuture<HardeningAuditReport> auditHardeningPosture() = 0;
    virtual QFuture<DylibAuditResult> auditDylibs() = 0;
    // The sentence in the pair is a stored one, which `GuardKitTexts::worded` turns into the
    // interface language.
    virtual QFuture<std::pair<bool, GuardSentence>>
    resetTCCPermission(TCCPermissionCategory service, const std::optional<QString>& client) = 0;
    virtual QFuture<bool> openTCCSettings(TCCPermissionCategory service) = 0;
    virtual QFuture<ConfigurationProfilesReport> auditConfigurationProfiles() = 0;
    virtual QFuture<NetworkIntegrityReport> auditNetworkIntegrity() = 0;
    virtual QFuture<bool> flushDNSCache() = 0;
    virtual QFuture<HardwareSpyReport> auditHardwareSpy() = 0;
    // An unset `folders` and an empty list are different inputs; do not swap one for the other.
    virtual QFuture<QList<QuarantineAuditItem>>
    auditQuarantine(const std::optional<QStringList>& folders) = 0;
    virtual QFuture<RansomwareAuditResult> auditRansomware(const std::optional<QStringList>& directories) = 0;
    virtual QFuture<QList<USBVolumeScanResult>> auditUSBMounts() = 0;
    virtual QFuture<SystemExtensionsAuditReport> auditSystemExtensions() = 0;
    virtual QFuture<SudoersIntegrityReport> auditSudoersAndHelpers() = 0;
    // There is no default value, so each caller has to choose whether to force a refresh.
    virtual QFuture<SystemIntegrityReport> auditSystemIntegrity(bool forceRefresh) = 0;

    /// Forwards to `engine`, which must outlive every caller (the shared engine does).
    static std::shared_ptr<GuardEngineCalls> forEngine(GuardEngine& engine);
};

} // namespace zelvix
