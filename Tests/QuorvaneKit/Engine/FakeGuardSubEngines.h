#pragma once

#include "GuardEngine.h"
#include "QuarantineError.h"

#include <QHash>
#include <QMutex>
#include <QSet>
#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>

namespace zelvix::test {

/// A gate a fake stops at until the test opens it; the test can wait until a thread arrives.
class Latch
{
public:
    void arriveAndWait()
    {
        std::unique_lock guard(m_mutex);
        m_arrived = true;
        m_changed.notify_all();
        m_changed.wait(guard, [&] { return m_open; });
    }
    bool waitForArrival(std::chrono::seconds timeout = std::chrono::seconds(30))
    {
        std::unique_lock guard(m_mutex);
        return m_changed.wait_for(guard, timeout, [&] { return m_arrived; });
    }
    void open()
    {
        std::lock_guard guard(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_arrived = false;
    bool m_open = false;
};

/// Every sub-engine of the Guard engine at once, answering from its public fields and
/// recording what was asked. Hooks run inside the named calls (on the engine's threads).
class FakeGuardSubEngines final : public GuardFileVerdicts,
                                  public GuardSystemScanners,
                                  public GuardAuditors,
                                  public GuardVault,
                                  public GuardSentinels
{
public:
    // File verdicts, keyed by path.
    QSet<QString> existingFiles;
    /// Paths the user may not move (every other one may be).
    QSet<QString> unmovableFiles;
    QHash<QString, CodeSigningReport> signatures;
    QHash<QString, DetectionResult> detections;
    QHash<QString, QString> digests;
    QHash<QString, qint64> sizes;
    // Scanners.
    QList<PersistenceScanItem> persistenceItems;
    DeepScanResult deepResult;
    QList<ScanProgress> deepReports;
    // Auditors.
    QList<ProcessTreeNode> processes;
    QList<NetworkConnectionItem> sockets;
    QList<BrowserExtensionItem> extensions;
    DylibAuditResult dylibs;
    ConfigurationProfilesReport profiles;
    NetworkIntegrityReport network;
    QList<QuarantineAuditItem> downloadItems;
    QList<GuardFinding> downloadFindings;
    RansomwareAuditResult ransomware;
    QList<GuardFinding> ransomwareFindings;
    QList<USBVolumeScanResult> volumes;
    QList<GuardFinding> volumeFindings;
    SystemExtensionsAuditReport systemExtensions;
    QList<GuardFinding> systemExtensionFindings;
    SudoersIntegrityReport sudoers;
    QList<GuardFinding> sudoersFindings;
    TCCAuditResult permissions;
    // Sentinels.
    bool fileSentinelRunning = true;
    QStringList watchedPaths;
    bool privacyMonitoring = true;
    bool networkMonitorRunning = true;
    bool ransomwareWatcherRunning = true;
    bool volumeWatcherRunning = true;
    bool quarantineWatcherRunning = true;
    bool clamAVAnswers = true;

    // Hooks.
    std::function<void()> duringPersistenceScan;
    std::function<void(const QUrl&)> duringEvaluate;
    std::function<void()> duringProcessAudit;
    std::function<void()> duringDeepScan;
    std::function<void()> duringBaseline;
    /// Throws instead of isolating when set.
    std::function<void(const QUrl&)> refuseIsolation;

    QStringList calls() const
    {
        QMutexLocker locker(&m_callsLock);
        return m_calls;
    }
    int callCount(const QString& prefix) const
    {
        QMutexLocker locker(&m_callsLock);
        return int(std::count_if(m_calls.cbegin(), m_calls.cend(),
                                 [&](const QString& c) { return c.startsWith(prefix); }));
    }

    GuardEngine::Wiring wiring(const QString& allowlistPath,
                               QList<GuardEngine::QuickScanFolder> quickFolders = {}, QString downloads = {})
    {
        return GuardEngine::Wiring{*this,
                                   *this,
                                   *this,
                                   *this,
                                   *this,
                                   allowlistPath,
                                   std::move(quickFolders),
                                   std::move(downloads),
                                   QStringLiteral("/Library/PrivilegedHelperTools/com.zelvix.helper"),
                                   [this] { return ownDaemonDigest; },
                                   [this] { return excludedFolders; }};
    }
    /// The folders the settings exclude from scans.
    std::vector<platform::NativePath> excludedFolders;
    QString ownDaemonDigest;

    CodeSigningReport validate(const QUrl& url) override
    {
        record(QStringLiteral("validate ") + url.path());
        return signatures.value(url.path(), CodeSigningReport::unsignedDefault());
    }
    std::optional<DetectionResult> evaluate(const QUrl& url) override
    {
        record(QStringLiteral("evaluate ") + url.path());
        if (duringEvaluate)
            duringEvaluate(url);
        if (!detections.contains(url.path()))
            return std::nullopt;
        return detections.value(url.path());
    }
    std::optional<QString> sha256(const QUrl& url) override
    {
        if (!digests.contains(url.path()))
            return std::nullopt;
        return digests.value(url.path());
    }
    std::optional<QString> md5(const QUrl& url) override
    {
        if (!digests.contains(url.path()))
            return std::nullopt;
        return QStringLiteral("md5:") + url.fileName();
    }
    bool exists(const QUrl& url) override { return existingFiles.contains(url.path()); }
    qint64 size(const QUrl& url) override { return sizes.value(url.path(), 0); }
    bool canMove(const QUrl& url) override { return !unmovableFiles.contains(url.path()); }

    QList<PersistenceScanItem> scanPersistence() override
    {
        record(QStringLiteral("scanPersistence"));
        if (duringPersistenceScan)
            duringPersistenceScan();
        return persistenceItems;
    }
    DeepScanResult deepScan(const ScanScope& scope, const CancelPredicate& isCancelled,
                            const ProgressCallback& onProgress) override
    {
        record(QStringLiteral("deepScan %1 %2").arg(int(scope.kind())).arg(scope.customPathURLs().size()));
        if (deepScanner)
            return deepScanner(isCancelled, onProgress);
        for (const ScanProgress& progress : deepReports)
            onProgress(progress);
        if (duringDeepScan)
            duringDeepScan();
        deepSawCancellation = isCancelled();
        return deepResult;
    }
    bool deepSawCancellation = false;
    QStringList driveMounts;
    QStringList driveFileSystems() override { return driveMounts; }
    /// A real walk in place of the replayed reports and result, when set.
    std::function<DeepScanResult(const CancelPredicate&, const ProgressCallback&)> deepScanner;

    QList<ProcessTreeNode> auditProcessTree() override
    {
        record(QStringLiteral("auditProcessTree"));
        if (duringProcessAudit)
            duringProcessAudit();
        return processes;
    }
    bool terminateProcess(qint32 pid, std::uint64_t) override
    {
        record(QStringLiteral("terminate %1").arg(pid));
        return false;
    }
    QList<NetworkConnectionItem> inspectActiveSockets() override { return recorded("sockets", sockets); }
    QList<BrowserExtensionItem> scanAllBrowsers() override { return recorded("browsers", extensions); }
    DylibAuditResult auditDylibs() override { return recorded("dylibs", dylibs); }
    ConfigurationProfilesReport auditProfiles() override { return recorded("profiles", profiles); }
    NetworkIntegrityReport auditNetworkIntegrity() override { return recorded("network", network); }
    bool flushDNSCache() override { return recorded("flushDNS", true); }
    QList<QuarantineAuditItem> auditQuarantine(const std::optional<QStringList>& folders) override
    {
        record(QStringLiteral("auditQuarantine %1")
                   .arg(folders ? folders->join(QLatin1Char(',')) : QStringLiteral("default")));
        return downloadItems;
    }
    QList<GuardFinding> findingsFromQuarantineItems(const QList<QuarantineAuditItem>&) override
    {
        return downloadFindings;
    }
    RansomwareAuditResult auditRansomware(const std::optional<QStringList>&) override
    {
        return recorded("ransomware", ransomware);
    }
    QList<GuardFinding> findingsFromRansomwareThreats(const QList<RansomwareThreatItem>&) override
    {
        return ransomwareFindings;
    }
    QList<USBVolumeScanResult> scanAllExternalVolumes() override { return recorded("volumes", volumes); }
    QList<GuardFinding> findingsFromUSBResults(const QList<USBVolumeScanResult>&) override
    {
        return volumeFindings;
    }
    SystemExtensionsAuditReport auditAllExtensions() override
    {
        return recorded("extensions", systemExtensions);
    }
    QList<GuardFinding> findingsFromExtensionsReport(const SystemExtensionsAuditReport&) override
    {
        return systemExtensionFindings;
    }
    SudoersIntegrityReport auditSudoersAndHelpers() override { return recorded("sudoers", sudoers); }
    QList<GuardFinding> findingsFromSudoersReport(const SudoersIntegrityReport&) override
    {
        return sudoersFindings;
    }
    TCCAuditResult auditPermissions() override { return recorded("permissions", permissions); }
    std::pair<bool, GuardSentence> resetPermission(TCCPermissionCategory,
                                             const std::optional<QString>& client) override
    {
        return recorded("reset", std::pair<bool, GuardSentence>{true, GuardSentence::plain(client.value_or(QStringLiteral("*")))});
    }
    bool openPermissionSettings(TCCPermissionCategory) override { return recorded("openSettings", false); }
    HardeningAuditReport auditHardeningPosture() override
    {
        return recorded("hardening", HardeningAuditReport{});
    }
    HardwareSpyReport auditHardwareSpy() override { return recorded("hardwareSpy", HardwareSpyReport{}); }
    SystemIntegrityReport auditSystemIntegrity(bool) override
    {
        record(QStringLiteral("integrity"));
        if (duringBaseline)
            duringBaseline();
        return {};
    }

    QuarantineRecord isolate(const QuarantineTarget& target, const GuardSentence& threat, FindingCategory) override
    {
        const QUrl url = target.path.toLocalFileUrl();
        record(QStringLiteral("isolate ") + url.path() + QLatin1Char(' ') + threat.polish());
        if (refuseIsolation)
            refuseIsolation(url);
        QuarantineRecord result;
        result.id = QUuid::createUuid();
        result.originalURL = url;
        return result;
    }
    QuarantineRestoreOutcome restore(const QuarantineRecord& record) override
    {
        this->record(QStringLiteral("restore ") + record.originalURL.path());
        return {};
    }
    void permanentlyDelete(const QuarantineRecord& record) override
    {
        this->record(QStringLiteral("delete ") + record.originalURL.path());
    }
    QList<QuarantineRecord> quarantinedItems() override
    {
        return recorded("list", QList<QuarantineRecord>{});
    }
    std::optional<SystemBaselineSnapshot> activeBaseline() override
    {
        record(QStringLiteral("activeBaseline"));
        if (duringBaseline)
            duringBaseline();
        return baseline;
    }
    SystemBaselineSnapshot createBaseline(const QList<PersistenceScanItem>& items) override
    {
        record(QStringLiteral("createBaseline %1").arg(items.size()));
        if (duringBaseline)
            duringBaseline();
        SystemBaselineSnapshot snapshot;
        snapshot.items = items;
        baseline = snapshot;
        return snapshot;
    }
    std::optional<BaselineDiffReport> diffAgainstBaseline(const QList<PersistenceScanItem>& items) override
    {
        record(QStringLiteral("diff %1").arg(items.size()));
        if (!baseline)
            return std::nullopt;
        return BaselineDiffReport{};
    }
    void clearBaseline() override
    {
        record(QStringLiteral("clearBaseline"));
        baseline.reset();
    }
    std::optional<SystemBaselineSnapshot> baseline;

    bool isFileSentinelRunning() override { return fileSentinelRunning; }
    QStringList fileSentinelWatchedPaths() override { return watchedPaths; }
    bool isPrivacySentinelMonitoring() override { return privacyMonitoring; }
    void startPrivacySentinel() override
    {
        record(QStringLiteral("startPrivacy"));
        privacyMonitoring = true;
    }
    void stopPrivacySentinel() override
    {
        record(QStringLiteral("stopPrivacy"));
        privacyMonitoring = false;
    }
    QList<PrivacyAccessEvent> recentPrivacyEvents() override
    {
        return recorded("events", QList<PrivacyAccessEvent>{});
    }
    bool isMicrophoneRunning() override { return recorded("mic", true); }
    bool isCameraRunning() override { return recorded("camera", false); }
    bool isNetworkMonitorRunning() override { return networkMonitorRunning; }
    bool isRansomwareWatcherRunning() override { return ransomwareWatcherRunning; }
    bool isVolumeWatcherRunning() override { return volumeWatcherRunning; }
    bool isQuarantineWatcherRunning() override { return quarantineWatcherRunning; }
    bool pingClamAV() override { return recorded("pingClamAV", clamAVAnswers); }

    void record(const QString& call)
    {
        QMutexLocker locker(&m_callsLock);
        m_calls.append(call);
    }

private:
    template <typename T> T recorded(const char* call, T value)
    {
        record(QString::fromLatin1(call));
        return value;
    }

    mutable QMutex m_callsLock;
    QStringList m_calls;
};

} // namespace zelvix::test
