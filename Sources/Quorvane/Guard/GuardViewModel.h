#pragma once

#include "DormantPermissionsReport.h"
#include "guard/GuardAuditState.h"
#include "GuardController.h"
#include "GuardEnvironment.h"
#include "guard/GuardLiveFileCheck.h"
#include "guard/GuardRestoredFiles.h"
#include "guard/GuardSubTab.h"

#include <QObject>
#include <QSet>
#include <QUuid>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

#include <array>
#include <functional>
#include <optional>

namespace zelvix {

/// The security module's one controller: the state every Guard screen shows and the
/// operations they call. Lives on the main thread; every operation returns at once and
/// publishes when the engine answers (through `BackgroundWork::whenDone`, dropped when the
/// controller is gone). Made on the first read of `shared()`, never before.
class GuardViewModel : public zelvix::GuardController
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    /// The one controller, made with `GuardEnvironment::host()` (or the factory set for
    /// tests) on the first read, which also runs the start-up.
    static GuardViewModel& shared();
    /// Tests only: the environment the first read of `shared()` is made with.
    static void setSharedEnvironmentFactory(std::function<GuardEnvironment()> factory);

    explicit GuardViewModel(GuardEnvironment environment, QObject* parent = nullptr);
    /// The QML singleton: the one controller of `shared()`, which the engine never owns. The
    /// application may make it earlier (at start-up); QML then gets that same instance.
    static GuardViewModel* create(QQmlEngine*, QJSEngine*);

    /// Brings the module to life once: loads the vault list, connects and starts the live
    /// watchers, starts a first round of every audit, loads the baseline, arms the automatic
    /// scans and, when the user asked for it, starts a quick scan.
    void start();

    // State, as C++ reads it.
    bool isScanning() const { return m_isScanning; }
    const ScanProgress& scanProgress() const { return m_scanProgress; }
    const std::optional<ScanSession>& latestSession() const { return m_latestSession; }
    const QList<QuarantineRecord>& quarantinedItems() const { return m_quarantinedItems; }
    const GuardShieldStatus& shieldStatus() const { return m_shieldStatus; }
    const std::optional<SystemBaselineSnapshot>& activeBaseline() const { return m_activeBaseline; }
    const std::optional<BaselineDiffReport>& baselineDiffReport() const { return m_baselineDiffReport; }
    bool isProcessingBaseline() const { return m_isProcessingBaseline; }
    /// The audits, the privacy watch and the live alerts.
    const GuardAuditState& audits() const { return m_audits; }

    // Scans.
    void startQuickScan() override;
    void startDeepScan() override;
    void startFullDriveScan() override;
    void startCustomScan(const QList<QUrl>& urls);
    void promptCustomScanFolder() override;
    void cancelScan() override;

    // Findings and the vault.
    void quarantine(const GuardFinding& finding);
    /// Every quarantinable active finding of `findings`, once the whole batch is vetted.
    void quarantineAll(const QList<GuardFinding>& findings);
    void restore(const QuarantineRecord& record);
    void deleteRecord(const QuarantineRecord& record);
    void refreshQuarantineList() override;
    void trustItem(const GuardFinding& finding);
    void markAsFalsePositive(const GuardFinding& finding);

    // The same for QML, by the id of a finding of the latest session or of a vault record.
    void quarantineFinding(const QString& findingId) override;
    void quarantineAllFindings() override;
    void trustFinding(const QString& findingId) override;
    void markFindingAsFalsePositive(const QString& findingId) override;
    void restoreRecord(const QString& recordId) override;
    void deleteVaultRecord(const QString& recordId) override;
    void deleteAllVaultRecords() override;

    // The persistence baseline.
    void refreshBaseline();
    void createBaselineSnapshot() override;
    void compareAgainstBaseline() override;
    void clearBaselineSnapshot() override;
    /// The comparison of a scheduled tick: run only while the settings ask to be told of
    /// baseline changes, and told by a notification when there are some.
    void runAutomaticBaselineDiff();

    // Shields and live alerts.
    void togglePersistenceSentinel();
    void togglePrivacySentinel();
    void toggleNetworkMonitor();
    /// Flips the shield named by its flag in `shieldStatus` ("isUSBSentryActive"); the three
    /// with a toggle of their own go through it. Unknown names change nothing.
    void toggleShield(const QString& flag);
    void toggleShieldSwitch(Shield shield) override;
    void dismissAllAlerts() override;
    void quarantineAlert(const RealTimeSecurityAlert& alert);
    void dismissAlert(const QUuid& id);
    /// The same for QML, by the alert's `id`.
    void quarantineAlert(const QString& alertId) override;
    void dismissAlert(const QString& alertId) override;

    // Audits and privacy actions.
    void refreshPrivacyAndNetwork() override;
    void refreshProcessTree() override;
    void resetTCCPermission(const TCCPermissionEntry& entry);
    void revokeDormantPermission(const DormantPermissionItem& item);
    void openTCCSettings(TCCPermissionCategory category);
    void terminateProcess(const ProcessTreeNode& node);
    /// The same for QML: a grant of `tccPermissions` by its `id`, a dormant grant of
    /// `dormantPermissionsReport` by its `id`, a service by its case name ("camera"), a node
    /// of `processTreeNodes` by its `pid`. Anything not listed changes nothing.
    void resetTCCPermission(const QString& entryId) override;
    void revokeDormantPermission(const QString& itemId) override;
    void openTCCSettings(GuardTCCServices::GuardTCCService service) override;
    void terminateProcess(int pid) override;
    void refreshGuardUltraModules() override;
    void scanUSBMounts() override;

    // Exports and outside lookups.
    void exportFindingsCSV() override;
    void exportSecurityAuditReport() override;
    void openVirusTotal(const QString& sha256) override;
    void openVirusTotalForProcess(const ProcessTreeNode& node);
    /// The same for QML, by the `pid` of a node of `processTreeNodes`.
    void openVirusTotalForProcess(int pid) override;
    void openFullDiskAccessSettings() override;
    /// Shows a file selected in the file manager; a path or a "file:" URL text.
    void revealPath(const QString& pathOrFileUrl) override;

    // QML readers.
    GuardScanProgressItem scanProgressValue() const override;
    GuardSessionItem latestSessionValue() const override;
    GuardVaultList quarantinedItemsValue() const override;
    GuardShieldStatusItem shieldStatusValue() const override;
    GuardBaselineItem activeBaselineValue() const override;
    GuardDiffReportItem baselineDiffReportValue() const override;
    GuardTCCPermissionList tccPermissionsValue() const override;
    GuardDormantReportItem dormantPermissionsReportValue() const override;
    GuardNetworkSocketList activeNetworkSocketsValue() const override;
    GuardPrivacyEventList recentPrivacyEventsValue() const override;
    GuardProcessNodeList processTreeNodesValue() const override;
    bool isScanningValue() const override { return isScanning(); }
    bool isProcessingBaselineValue() const override { return isProcessingBaseline(); }
    GuardAlertList activeAlertsValue() const override;
    bool needsFullDiskAccessForTCC() const { return m_audits.needsFullDiskAccessForTCC; }
    bool needsFullDiskAccessForTCCValue() const override { return needsFullDiskAccessForTCC(); }
    bool isMicActive() const { return m_audits.isMicActive; }
    bool isMicActiveValue() const override { return isMicActive(); }
    bool isCameraActive() const { return m_audits.isCameraActive; }
    bool isCameraActiveValue() const override { return isCameraActive(); }
    bool isLoadingPrivacyNetwork() const { return m_audits.isLoadingPrivacyNetwork; }
    bool isLoadingPrivacyNetworkValue() const override { return isLoadingPrivacyNetwork(); }
    bool isLoadingProcessTree() const { return m_audits.isLoadingProcessTree; }
    bool isLoadingProcessTreeValue() const override { return isLoadingProcessTree(); }

private:
    /// A main-thread task: runs `work` from the event loop, never inside the caller.
    template <typename Work> void inTask(Work work)
    {
        QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
    }
    void runScan(const ScanScope& scope);
    void finishScan(quint64 generation, const std::optional<ScanSession>& session);
    void setScanning(bool scanning);
    void setScanProgress(const ScanProgress& progress);
    void setProcessingBaseline(bool processing);
    void setActiveBaseline(std::optional<SystemBaselineSnapshot> baseline);
    void setBaselineDiffReport(std::optional<BaselineDiffReport> report);
    /// Publishes an engine session without the findings trusted since the last scan, and
    /// the engine's shields with the active threats counted on what is published.
    void publishEngineSession(std::optional<ScanSession> session);
    void publishEngineShields();
    void recountActiveThreats();
    void dropTrusted(const GuardFinding& finding, bool confirm);
    std::optional<GuardFinding> findingWithId(const QString& id) const;
    std::optional<QuarantineRecord> recordWithId(const QString& id) const;
    /// Loads the vault list, then runs `then` once it is published.
    void loadQuarantineList(std::function<void()> then);
    void purgeAgedVaultItems();

    // The live side.
    void setupSentinelListener();
    void setupPrivacyListener();
    void handleLiveFileEvent(const QUrl& url);
    void handlePrivacyAccessEvent(const PrivacyAccessEvent& event);
    void raiseFileAlert(const LiveFileAlert& raised);
    void insertAlert(const RealTimeSecurityAlert& alert);
    bool hasAlertFor(const QUrl& file) const;
    /// Runs the file-event sentinel on the folders that exist now while the persistence or
    /// the Downloads switch is on; stops it otherwise.
    void syncFileSentinel();
    /// Runs the ransomware watch while its switch is on, and the volume watch while the
    /// volume shield's is; stops each otherwise.
    void syncRansomwareWatch();
    void syncVolumeWatch();
    void handleRansomwareBurst(const RansomwareThreatItem& burst);
    void handleVolumeMounted(const QString& mountPoint);
    /// Sets the user's switch of a shield, shows it at once and, once the engine has kept it,
    /// shows the engine's flags.
    void setShieldSwitch(GuardEngine::Shield shield, bool on);
    void copyEngineShieldFlags();
    bool& displayedShield(GuardEngine::Shield shield);

    // The audits.
    /// Sets a loading flag and announces it; empty for audits without one.
    using AuditFlag = std::function<void(bool)>;
    /// The common pattern of a refresh: the flag on, the engine's answer published from a task
    /// of its own, the flag off, then `after` with the answer. A failed call publishes nothing.
    template <typename T, typename Operation, typename Publish, typename After>
    void runAudit(AuditFlag flag, Operation operation, Publish publish, After after);
    std::optional<ProcessTreeNode> nodeWithPid(int pid) const;
    void showFailedKill();

    GuardEnvironment m_environment;

    bool m_isScanning = false;
    ScanProgress m_scanProgress = ScanProgress::idle();
    std::optional<ScanSession> m_latestSession;
    QList<QuarantineRecord> m_quarantinedItems;
    GuardShieldStatus m_shieldStatus;
    std::optional<SystemBaselineSnapshot> m_activeBaseline;
    std::optional<BaselineDiffReport> m_baselineDiffReport;
    bool m_isProcessingBaseline = false;
    GuardAuditState m_audits;

    /// The scan last started; a cancelled one publishes nothing and holds back new scans
    /// until it has returned, so scans never interleave.
    quint64 m_scanGeneration = 0;
    bool m_scanTaskRunning = false;
    bool m_scanTaskCancelled = false;
    /// Findings trusted since the last scan: kept out of every engine session published.
    QSet<QUuid> m_trustedSinceScan;
    /// Files just put back from the vault, spared by the live watch while their bytes match.
    GuardRestoredFiles m_restoredFiles;
    /// The user's switch of each shield, in the engine's order; the shown flags are the
    /// engine's, which also say whether the shield's watcher runs.
    std::array<bool, 8> m_shieldSwitches{true, true, false, true, true, true, true, true};
};

/// The shields the controller shows before the engine has answered.
GuardShieldStatus initialGuardShieldStatus();

} // namespace zelvix
