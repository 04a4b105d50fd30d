#include "GuardEngine.h"

#include "GuardHostServices.h"
#include "PersistenceScanner.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace zelvix {

namespace {

// Far more than ever queue at once: a queued operation holds a pool thread while it waits
// for its turn, and one waiting for a free thread would never get the engine.
constexpr int kEngineThreads = 256;

} // namespace

GuardEngine& GuardEngine::shared()
{
    static GuardEngine* engine = [] {
        static GuardHostServices services;
        // An audit still running when main returns would call auditors whose statics are
        // already destroyed; the application object's end comes before them.
        qAddPostRoutine([] { shared().closeForExit(); });
        return new GuardEngine(services.wiring());
    }();
    return *engine;
}

GuardEngine::GuardEngine(Wiring wiring)
    : m_wiring(std::move(wiring)),
      m_allowlist(m_wiring.allowlistPath), m_switches{true, true, false, true, true, true, true, true}
{
    m_pool.setMaxThreadCount(kEngineThreads);
    // A cron line trusted by its line number would pass whatever line now stands there:
    // such entries are dropped once, and the user trusts the line again by what it runs.
    m_allowlist.removeRetired(&PersistenceScanner::isPositionalCronId);
}

GuardEngine::~GuardEngine()
{
    m_pool.waitForDone();
}

void GuardEngine::closeForExit()
{
    m_closed = true;
    m_cancellationRequested = true;
    m_pool.waitForDone();
}

std::optional<ScanSession> GuardEngine::latestSession() const
{
    QMutexLocker locker(&m_stateLock);
    return m_latestSession;
}

GuardShieldStatus GuardEngine::shieldStatus() const
{
    GuardShieldStatus status;
    std::array<bool, 8> switches{};
    bool clamAVAnswered = false;
    {
        QMutexLocker locker(&m_stateLock);
        status = m_status;
        switches = m_switches;
        clamAVAnswered = m_clamAVAnswered;
    }
    const auto on = [&](Shield shield) { return switches[std::size_t(shield)]; };
    GuardSentinels& sentinels = m_wiring.sentinels;
    const bool fileSentinelRunning = sentinels.isFileSentinelRunning();
    // The sentinel keeps the folders it resolved, so a linked Downloads is compared both ways.
    const QStringList watched = fileSentinelRunning ? sentinels.fileSentinelWatchedPaths() : QStringList();
    const QString& downloads = m_wiring.downloadsFolder;
    const QString resolvedDownloads = QFileInfo(downloads).canonicalFilePath();
    const bool watchesDownloads =
        !downloads.isEmpty() && (watched.contains(downloads) ||
                                 (!resolvedDownloads.isEmpty() && watched.contains(resolvedDownloads)));
    status.isPersistenceSentinelActive = on(Shield::persistenceSentinel) && fileSentinelRunning;
    status.isDownloadsWatcherActive = on(Shield::downloadsWatcher) && watchesDownloads;
    status.isClamAVSocketConnected = on(Shield::clamAVSocket) && clamAVAnswered;
    status.isPrivacySentinelActive = on(Shield::privacySentinel) && sentinels.isPrivacySentinelMonitoring();
    status.isNetworkMonitorActive = on(Shield::networkMonitor) && sentinels.isNetworkMonitorRunning();
    status.isRansomwareSentinelActive = on(Shield::ransomwareSentinel) && sentinels.isRansomwareWatcherRunning();
    status.isUSBSentryActive = on(Shield::usbSentry) && sentinels.isVolumeWatcherRunning();
    status.isQuarantineAuditorActive = on(Shield::quarantineAuditor) && sentinels.isQuarantineWatcherRunning();
    return status;
}

QFuture<bool> GuardEngine::addToAllowlist(const QString& id)
{
    return submit([this, id] {
        const bool written = m_allowlist.add(id);
        QMutexLocker locker(&m_stateLock);
        if (m_latestSession) {
            m_latestSession->findings.removeIf(
                [&](const GuardFinding& finding) { return GuardFindings::allowlistKeyOf(finding) == id; });
            m_status.activeThreatsCount = GuardFindings::activeCount(m_latestSession->findings);
        }
        return written;
    });
}

QFuture<bool> GuardEngine::removeFromAllowlist(const QString& id)
{
    return submit([this, id] { return m_allowlist.remove(id); });
}

QFuture<bool> GuardEngine::isAllowlisted(const QString& id)
{
    return submit([this, id] { return m_allowlist.contains(id); });
}

QFuture<void> GuardEngine::cancelScan()
{
    return submit([this] { m_cancellationRequested = true; });
}

QFuture<void> GuardEngine::setShieldSwitch(Shield shield, bool on)
{
    return submit([this, shield, on] {
        // "Connected" only once the daemon answered: the ping runs here, off the caller's thread.
        const bool answered = shield == Shield::clamAVSocket && on && m_wiring.sentinels.pingClamAV();
        QMutexLocker locker(&m_stateLock);
        m_switches[std::size_t(shield)] = on;
        if (shield == Shield::clamAVSocket)
            m_clamAVAnswered = answered;
    });
}

void GuardEngine::storeSession(ScanSession session)
{
    QMutexLocker locker(&m_stateLock);
    m_status.lastFullScanDate = session.completedAt;
    m_status.activeThreatsCount = GuardFindings::activeCount(session.findings);
    m_latestSession = std::move(session);
}

} // namespace zelvix
