#pragma once

#include "GuardEngine.h"
#include "HostPaths.h"
#include "SafetyGuard.h"

namespace zelvix {

/// The Guard engine's sub-engines on this machine: each interface answered by the shared
/// instance of its detector, auditor, sentinel or store. Stateless besides the host paths.
class GuardHostServices final : public GuardFileVerdicts,
                                public GuardSystemScanners,
                                public GuardAuditors,
                                public GuardVault,
                                public GuardSentinels
{
public:
    explicit GuardHostServices(platform::HostPaths hostPaths = platform::HostPaths());

    /// This machine's wiring: the shared sub-engines, the allowlist in the data folder, the
    /// quick scope's temporary folders ("/private/tmp" where it exists, "/tmp", "/var/tmp",
    /// "/dev/shm") and Downloads, and our daemon's shipped digest.
    GuardEngine::Wiring wiring();

    CodeSigningReport validate(const QUrl& url) override;
    std::optional<DetectionResult> evaluate(const QUrl& url) override;
    std::optional<QString> sha256(const QUrl& url) override;
    std::optional<QString> md5(const QUrl& url) override;
    bool exists(const QUrl& url) override;
    qint64 size(const QUrl& url) override;
    bool canMove(const QUrl& url) override;

    QList<PersistenceScanItem> scanPersistence() override;
    DeepScanResult deepScan(const ScanScope& scope, const CancelPredicate& isCancelled,
                            const ProgressCallback& onProgress) override;
    QStringList driveFileSystems() override;

    QList<ProcessTreeNode> auditProcessTree() override;
    bool terminateProcess(qint32 pid, std::uint64_t startTime) override;
    QList<NetworkConnectionItem> inspectActiveSockets() override;
    QList<BrowserExtensionItem> scanAllBrowsers() override;
    DylibAuditResult auditDylibs() override;
    ConfigurationProfilesReport auditProfiles() override;
    NetworkIntegrityReport auditNetworkIntegrity() override;
    bool flushDNSCache() override;
    QList<QuarantineAuditItem> auditQuarantine(const std::optional<QStringList>& folders) override;
    QList<GuardFinding> findingsFromQuarantineItems(const QList<QuarantineAuditItem>& items) override;
    RansomwareAuditResult auditRansomware(const std::optional<QStringList>& directories) override;
    QList<GuardFinding> findingsFromRansomwareThreats(const QList<RansomwareThreatItem>& threats) override;
    QList<USBVolumeScanResult> scanAllExternalVolumes() override;
    QList<GuardFinding> findingsFromUSBResults(const QList<USBVolumeScanResult>& results) override;
    SystemExtensionsAuditReport auditAllExtensions() override;
    QList<GuardFinding> findingsFromExtensionsReport(const SystemExtensionsAuditReport& report) override;
    SudoersIntegrityReport auditSudoersAndHelpers() override;
    QList<GuardFinding> findingsFromSudoersReport(const SudoersIntegrityReport& report) override;
    TCCAuditResult auditPermissions() override;
    std::pair<bool, GuardSentence> resetPermission(TCCPermissionCategory service,
                                                   const std::optional<QString>& client) override;
    bool openPermissionSettings(TCCPermissionCategory service) override;
    HardeningAuditReport auditHardeningPosture() override;
    HardwareSpyReport auditHardwareSpy() override;
    SystemIntegrityReport auditSystemIntegrity(bool forceRefresh) override;

    QuarantineRecord isolate(const QuarantineTarget& target, const GuardSentence& threat,
                             FindingCategory category) override;
    QuarantineRestoreOutcome restore(const QuarantineRecord& record) override;
    void permanentlyDelete(const QuarantineRecord& record) override;
    QList<QuarantineRecord> quarantinedItems() override;
    std::optional<SystemBaselineSnapshot> activeBaseline() override;
    SystemBaselineSnapshot createBaseline(const QList<PersistenceScanItem>& items) override;
    std::optional<BaselineDiffReport> diffAgainstBaseline(const QList<PersistenceScanItem>& items) override;
    void clearBaseline() override;

    bool isFileSentinelRunning() override;
    QStringList fileSentinelWatchedPaths() override;
    bool isPrivacySentinelMonitoring() override;
    void startPrivacySentinel() override;
    void stopPrivacySentinel() override;
    QList<PrivacyAccessEvent> recentPrivacyEvents() override;
    bool isMicrophoneRunning() override;
    bool isCameraRunning() override;
    bool isNetworkMonitorRunning() override;
    bool isRansomwareWatcherRunning() override;
    bool isVolumeWatcherRunning() override;
    bool isQuarantineWatcherRunning() override;
    bool pingClamAV() override;

private:
    platform::HostPaths m_hostPaths;
    /// The rule of the user's vault (`QuarantineManager::shared()`), asked before offering a move.
    SafetyGuard m_vaultRule;
};

} // namespace zelvix
