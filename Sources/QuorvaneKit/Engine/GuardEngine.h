#pragma once

#include "FairTicketLock.h"
#include "GuardAllowlist.h"
#include "GuardAuditors.h"
#include "GuardFileVerdicts.h"
#include "GuardSentinels.h"
#include "GuardShieldStatus.h"
#include "GuardSystemScanners.h"
#include "GuardVault.h"
#include "NativePath.h"
#include "ScanSession.h"

#include <QFuture>
#include <QMutex>
#include <QPromise>
#include <QThreadPool>

#include <array>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace zelvix {

/// The security module's engine: holds every detector and auditor, runs the staged scans,
/// keeps the latest session, the shield status and the allowlist, and offers every security
/// operation of the Guard screens.
///
/// Every operation returns a `QFuture` and runs on the engine's own pool. Operations never
/// overlap: each holds the engine, in arrival order, from its start to its end, except while
/// it waits on a long walk (the persistence enumeration, a signature-rule check, the deep
/// scan, the baseline, the integrity audit); then it lets the operations that arrived before
/// the wait run, and queues again behind them. Scans never overlap either: a scan waits,
/// without holding the engine, for the previous one to return. Errors of throwing operations
/// are the sub-engines' own, carried by the future.
class GuardEngine
{
public:
    /// A folder of the quick scope: where it is shown and where it is listed.
    struct QuickScanFolder
    {
        QString logicalPath;
        QString hostPath;
    };

    /// The sub-engines (kept by reference: they must outlive the engine) and the engine's
    /// own places.
    struct Wiring
    {
        GuardFileVerdicts& files;
        GuardSystemScanners& scanners;
        GuardAuditors& auditors;
        GuardVault& vault;
        GuardSentinels& sentinels;
        QString allowlistPath;
        /// The system temporary folders, then Downloads.
        QList<QuickScanFolder> quickScanFolders;
        /// The Downloads folder the Downloads shield expects the file-event sentinel to watch.
        QString downloadsFolder;
        /// Our privileged daemon's install path and the digest this build shipped it with.
        QString ownDaemonPath;
        std::function<QString()> ownDaemonDigest;
        /// The folders the user excluded from every scan, read when a scan starts.
        std::function<std::vector<platform::NativePath>()> excludedFolders;
    };

    /// The eight shields, in the status's field order.
    enum class Shield : unsigned char {
        persistenceSentinel,
        downloadsWatcher,
        clamAVSocket,
        privacySentinel,
        networkMonitor,
        ransomwareSentinel,
        usbSentry,
        quarantineAuditor,
    };

    using ProgressHandler = std::function<void(const ScanProgress&)>;

    struct HardwarePrivacy
    {
        bool isMicInUse = false;
        bool isCameraInUse = false;
    };

    /// The engine on the real host, created on first use, never destroyed; closed for exit
    /// when the application object goes, before the host's services it calls are destroyed.
    static GuardEngine& shared();

    explicit GuardEngine(Wiring wiring);
    /// Waits for the operations still queued.
    ~GuardEngine();
    GuardEngine(const GuardEngine&) = delete;
    GuardEngine& operator=(const GuardEngine&) = delete;

    /// The last session a scan finished (cancelled ones are never kept). Any thread.
    std::optional<ScanSession> latestSession() const;
    /// The shields as their switches and sentinels stand now, the last scan's date and the
    /// active threats. Any thread.
    GuardShieldStatus shieldStatus() const;

    /// Both answer whether the allowlist file was written; the list keeps the change anyway.
    /// Adding also drops the latest session's findings kept away by `id` and recounts.
    QFuture<bool> addToAllowlist(const QString& id);
    QFuture<bool> removeFromAllowlist(const QString& id);
    QFuture<bool> isAllowlisted(const QString& id);
    /// Queued like any operation; a running scan sees the request at its next check.
    QFuture<void> cancelScan();
    /// For the process's end: every operation queued or asked for later is cancelled without
    /// running, a running scan is asked to stop, and the call returns once nothing runs.
    void closeForExit();
    bool isClosedForExit() const { return m_closed.load(); }
    /// The user's switch of one shield; kept until changed, scans never touch it.
    QFuture<void> setShieldSwitch(Shield shield, bool on);

    /// `onProgress` is called on the engine's threads.
    QFuture<ScanSession> scan(const ScanScope& scope, ProgressHandler onProgress);

    /// Moves a quarantinable finding's target into the vault and marks it in the latest
    /// session; any other finding is refused (`SafetyError`) before anything moves.
    QFuture<QuarantineRecord> quarantine(const GuardFinding& finding);
    /// Puts the file back and clears the quarantine mark of its finding in the latest session.
    QFuture<QuarantineRestoreOutcome> restore(const QuarantineRecord& record);
    QFuture<void> permanentlyDelete(const QuarantineRecord& record);
    QFuture<QList<QuarantineRecord>> getQuarantinedItems();

    QFuture<TCCAuditResult> auditTCCPermissions();
    QFuture<QList<NetworkConnectionItem>> inspectNetworkSockets();
    QFuture<HardwarePrivacy> checkHardwarePrivacy();
    QFuture<void> startPrivacySentinel();
    QFuture<void> stopPrivacySentinel();
    QFuture<QList<PrivacyAccessEvent>> getRecentPrivacyEvents();
    QFuture<QList<BrowserExtensionItem>> scanBrowserExtensions();
    QFuture<QList<ProcessTreeNode>> auditProcessTree();
    /// Kills the process only while `pid` still names the one started at `startTime`.
    QFuture<bool> terminateProcess(qint32 pid, std::uint64_t startTime);
    QFuture<HardeningAuditReport> auditHardeningPosture();
    QFuture<DylibAuditResult> auditDylibs();
    QFuture<std::pair<bool, GuardSentence>> resetTCCPermission(TCCPermissionCategory service,
                                                               const std::optional<QString>& client);
    QFuture<bool> openTCCSettings(TCCPermissionCategory service);
    QFuture<ConfigurationProfilesReport> auditConfigurationProfiles();
    QFuture<NetworkIntegrityReport> auditNetworkIntegrity();
    QFuture<bool> flushDNSCache();
    QFuture<HardwareSpyReport> auditHardwareSpy();
    QFuture<std::optional<SystemBaselineSnapshot>> getActiveBaseline();
    QFuture<SystemBaselineSnapshot> createBaselineSnapshot();
    QFuture<std::optional<BaselineDiffReport>> diffCurrentAgainstBaseline();
    QFuture<void> clearBaselineSnapshot();
    QFuture<QList<QuarantineAuditItem>> auditQuarantine(const std::optional<QStringList>& folders);
    QFuture<RansomwareAuditResult> auditRansomware(const std::optional<QStringList>& directories);
    QFuture<QList<USBVolumeScanResult>> auditUSBMounts();
    QFuture<SystemExtensionsAuditReport> auditSystemExtensions();
    QFuture<SudoersIntegrityReport> auditSudoersAndHelpers();
    QFuture<SystemIntegrityReport> auditSystemIntegrity(bool forceRefresh);

private:
    class ScanRun;

    /// Runs `work` on the pool holding the engine; the place in the queue is taken now.
    template <typename Work> auto submit(Work work) -> QFuture<std::invoke_result_t<Work&>>;
    /// Runs `wait` with the engine free for others, then queues again for it.
    template <typename Wait> auto whileFreed(Wait wait) -> std::invoke_result_t<Wait&>;

    /// Keeps a finished scan's session, its date and its active count.
    void storeSession(ScanSession session);

    Wiring m_wiring;
    FairTicketLock m_engineLock;
    FairTicketLock m_scanGate;
    QThreadPool m_pool;
    std::atomic<bool> m_cancellationRequested = false;
    std::atomic<bool> m_closed = false;
    GuardAllowlist m_allowlist;

    /// Guards what other threads read without queueing: the session and the status.
    mutable QMutex m_stateLock;
    std::optional<ScanSession> m_latestSession;
    GuardShieldStatus m_status;
    std::array<bool, 8> m_switches;
    /// Whether the ClamAV daemon answered the ping when its switch was last turned on.
    bool m_clamAVAnswered = false;
};

template <typename Work> auto GuardEngine::submit(Work work) -> QFuture<std::invoke_result_t<Work&>>
{
    using Result = std::invoke_result_t<Work&>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    const std::uint64_t ticket = m_engineLock.takeTicket();
    m_pool.start([this, promise, ticket, work = std::move(work)]() mutable {
        m_engineLock.waitTurn(ticket);
        if (m_closed.load()) {
            promise->future().cancel();
        } else {
            try {
                if constexpr (std::is_void_v<Result>)
                    work();
                else
                    promise->addResult(work());
            } catch (...) {
                promise->setException(std::current_exception());
            }
        }
        // Finished before the next operation may start, so futures finish in arrival order.
        promise->finish();
        m_engineLock.unlock();
    });
    return future;
}

template <typename Wait> auto GuardEngine::whileFreed(Wait wait) -> std::invoke_result_t<Wait&>
{
    struct Requeue
    {
        FairTicketLock& lock;
        ~Requeue() { lock.lock(); }
    };
    m_engineLock.unlock();
    Requeue requeue{m_engineLock};
    return wait();
}

} // namespace zelvix
