#include "shared/BackgroundWork.h"
#include "guard-texts/GuardKindNames.h"
#include "guard-texts/GuardKitTexts.h"
#include "GuardPreferences.h"
#include "GuardViewModel.h"
#include "texts/Text.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include <sys/stat.h>

namespace zelvix {
namespace {

/// Every shield by the name of its flag in the shield status.
const QList<std::pair<QString, GuardEngine::Shield>>& shieldsByFlag()
{
    using Shield = GuardEngine::Shield;
    static const QList<std::pair<QString, Shield>> shields{
        {QStringLiteral("isPersistenceSentinelActive"), Shield::persistenceSentinel},
        {QStringLiteral("isDownloadsWatcherActive"), Shield::downloadsWatcher},
        {QStringLiteral("isClamAVSocketConnected"), Shield::clamAVSocket},
        {QStringLiteral("isPrivacySentinelActive"), Shield::privacySentinel},
        {QStringLiteral("isNetworkMonitorActive"), Shield::networkMonitor},
        {QStringLiteral("isRansomwareSentinelActive"), Shield::ransomwareSentinel},
        {QStringLiteral("isUSBSentryActive"), Shield::usbSentry},
        {QStringLiteral("isQuarantineAuditorActive"), Shield::quarantineAuditor},
    };
    return shields;
}

qint64 sizeOf(const QUrl& file)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(file.path()).constData(), &info) == 0 ? qint64(info.st_size) : 0;
}

/// Whether the file at `path` has the digest `sha256`; false when it cannot be read.
bool isSameFile(const std::function<QString(const QString&)>& digest, const QString& path,
                const QString& sha256)
{
    try {
        return digest(path) == sha256;
    } catch (...) {
        return false;
    }
}

GuardFinding findingFromAlert(const RealTimeSecurityAlert& alert, const QDateTime& now)
{
    GuardFinding finding;
    finding.id = QUuid::createUuid();
    finding.title = alert.title;
    finding.targetURL = *alert.targetURL;
    finding.executableURL = *alert.targetURL;
    finding.category = alert.category;
    finding.severity = alert.severity;
    finding.detectedAt = now;
    finding.evidence.sha256 = QString();
    finding.evidence.fileSize = sizeOf(*alert.targetURL);
    finding.evidence.codeSigning = CodeSigningReport::unsignedDefault();
    finding.evidence.matchedRuleName = QStringLiteral("SENTINEL_REALTIME_TRIGGER");
    finding.evidence.detectionEngine = QStringLiteral("FSEventSentinel");
    // The alert names the very file that was judged, so the vault may take it.
    finding.isQuarantinable = true;
    return finding;
}

/// A listener for any thread that hands each report to `handle` in a main-thread task of its
/// own, holding the controller weakly: nothing happens once it is gone.
template <typename Report>
std::function<void(const Report&)> inMainTask(GuardViewModel* controller,
                                              void (GuardViewModel::*handle)(const Report&))
{
    QPointer<GuardViewModel> weak(controller);
    return [weak, handle](const Report& report) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak, handle, report] {
                if (weak)
                    (weak.data()->*handle)(report);
            },
            Qt::QueuedConnection);
    };
}

} // namespace

void GuardViewModel::setupSentinelListener()
{
    // Called on the sentinel's reader thread: only a task for the main thread starts there.
    m_environment.liveWatch->setOnFileEvent(inMainTask(this, &GuardViewModel::handleLiveFileEvent));
    m_environment.liveWatch->setOnRansomwareBurst(inMainTask(this, &GuardViewModel::handleRansomwareBurst));
    m_environment.liveWatch->setOnVolumeMounted(inMainTask(this, &GuardViewModel::handleVolumeMounted));
    syncFileSentinel();
    syncRansomwareWatch();
    syncVolumeWatch();
}

void GuardViewModel::setupPrivacyListener()
{
    m_environment.liveWatch->setOnPrivacyEvent(inMainTask(this, &GuardViewModel::handlePrivacyAccessEvent));
    if (m_shieldSwitches[std::size_t(GuardEngine::Shield::privacySentinel)])
        m_environment.liveWatch->startPrivacyMonitoring();
}

void GuardViewModel::syncFileSentinel()
{
    GuardLiveWatch& watch = *m_environment.liveWatch;
    // Restarted rather than left running, so folders made since the last start are watched.
    watch.stopFileSentinel();
    if (m_shieldSwitches[std::size_t(GuardEngine::Shield::persistenceSentinel)] ||
        m_shieldSwitches[std::size_t(GuardEngine::Shield::downloadsWatcher)])
        watch.startFileSentinel(watch.defaultMonitoredPaths());
}

void GuardViewModel::syncRansomwareWatch()
{
    GuardLiveWatch& watch = *m_environment.liveWatch;
    watch.stopRansomwareWatch();
    if (m_shieldSwitches[std::size_t(GuardEngine::Shield::ransomwareSentinel)])
        watch.startRansomwareWatch(m_environment.preferences->entropyThreshold());
    // The shield says whether the folders are watched whole.
    emit shieldStatusChanged();
}

void GuardViewModel::syncVolumeWatch()
{
    GuardLiveWatch& watch = *m_environment.liveWatch;
    if (m_shieldSwitches[std::size_t(GuardEngine::Shield::usbSentry)])
        watch.startVolumeWatch();
    else
        watch.stopVolumeWatch();
}

void GuardViewModel::handleRansomwareBurst(const RansomwareThreatItem& burst)
{
    if (!m_shieldStatus.isRansomwareSentinelActive)
        return;
    raiseFileAlert(GuardLiveFileCheck::ransomwareBurst(burst, QUuid::createUuid(), m_environment.now()));
}

void GuardViewModel::handleLiveFileEvent(const QUrl& url)
{
    const QString downloads = m_environment.downloadsFolder ? m_environment.downloadsFolder() : QString();
    if (!GuardLiveFileCheck::isChecked(url.path(), m_shieldStatus.isPersistenceSentinelActive,
                                       m_shieldStatus.isDownloadsWatcherActive, downloads))
        return;
    // One alert per file: a file already on the list is neither checked nor counted again.
    if (hasAlertFor(url))
        return;
    std::shared_ptr<GuardFileChecks> checks = m_environment.fileChecks;
    const QUuid id = QUuid::createUuid();
    const QDateTime now = m_environment.now();
    const std::optional<QString> spared = m_restoredFiles.sparedDigest(url.path(), now);
    const auto digest = m_environment.fileDigest;
    // The package tool and the signature reads block, so they run on the pool.
    BackgroundWork::whenDone(BackgroundWork::run([checks, url, id, now, spared, digest] {
                                 if (spared && digest && isSameFile(digest, url.path(), *spared))
                                     return std::optional<LiveFileAlert>();
                                 return GuardLiveFileCheck::check(*checks, url, id, now);
                             }),
                             this, [this](QFuture<std::optional<LiveFileAlert>> done) {
                                 if (done.resultCount() > 0 && done.result())
                                     raiseFileAlert(*done.result());
                             });
}

void GuardViewModel::raiseFileAlert(const LiveFileAlert& raised)
{
    if (hasAlertFor(*raised.alert.targetURL))
        return;
    m_shieldStatus.activeThreatsCount += 1;
    emit shieldStatusChanged();
    insertAlert(raised.alert);
    showMessage(raised.moduleMessage);
    if (m_environment.preferences->notifyOnThreat())
        m_environment.notify(t("guardTitle"_key), raised.moduleMessage);
}

bool GuardViewModel::hasAlertFor(const QUrl& file) const
{
    return std::any_of(m_audits.activeAlerts.cbegin(), m_audits.activeAlerts.cend(),
                       [&](const RealTimeSecurityAlert& alert) {
                           return alert.targetURL && alert.targetURL->path() == file.path();
                       });
}

void GuardViewModel::insertAlert(const RealTimeSecurityAlert& alert)
{
    m_audits.activeAlerts.prepend(alert);
    emit activeAlertsChanged();
}

void GuardViewModel::handlePrivacyAccessEvent(const PrivacyAccessEvent& event)
{
    if (event.deviceType == PrivacyDeviceType::microphone) {
        m_audits.isMicActive = event.isActive;
        emit isMicActiveChanged();
    } else {
        m_audits.isCameraActive = event.isActive;
        emit isCameraActiveChanged();
    }
    // One event out for one in: a list the privacy refresh filled to 100 keeps its length.
    m_audits.recentPrivacyEvents.prepend(event);
    if (m_audits.recentPrivacyEvents.size() > 50)
        m_audits.recentPrivacyEvents.removeLast();
    emit recentPrivacyEventsChanged();
    if (!event.isActive)
        return;
    insertAlert(RealTimeSecurityAlerts::deviceAccess(QUuid::createUuid(), m_environment.now(),
                                                     event.deviceType, event.deviceName.polish(), event.processName));
    showMessage(t("guardDeviceAccessed"_key, GuardKitTexts::worded(event.processName),
                  GuardKindNames::deviceLabel(event.deviceType, GuardKitTexts::worded(event.deviceName))));
}

void GuardViewModel::quarantineAlert(const RealTimeSecurityAlert& alert)
{
    // The alert may be an element of the very list it is taken from.
    const QUuid id = alert.id;
    if (alert.targetURL)
        quarantine(findingFromAlert(alert, m_environment.now()));
    dismissAlert(id);
}

void GuardViewModel::dismissAlert(const QUuid& id)
{
    const QUuid target = id;
    const auto removed = m_audits.activeAlerts.removeIf(
        [&](const RealTimeSecurityAlert& alert) { return alert.id == target; });
    if (removed > 0)
        emit activeAlertsChanged();
}

void GuardViewModel::togglePersistenceSentinel()
{
    setShieldSwitch(GuardEngine::Shield::persistenceSentinel, !m_shieldStatus.isPersistenceSentinelActive);
    syncFileSentinel();
}

void GuardViewModel::togglePrivacySentinel()
{
    const bool on = !m_shieldStatus.isPrivacySentinelActive;
    setShieldSwitch(GuardEngine::Shield::privacySentinel, on);
    if (on)
        m_environment.liveWatch->startPrivacyMonitoring();
    else
        m_environment.liveWatch->stopPrivacyMonitoring();
}

void GuardViewModel::toggleNetworkMonitor()
{
    const bool on = !m_shieldStatus.isNetworkMonitorActive;
    setShieldSwitch(GuardEngine::Shield::networkMonitor, on);
    if (on)
        refreshPrivacyAndNetwork();
}

void GuardViewModel::toggleShield(const QString& flag)
{
    for (const auto& [name, shield] : shieldsByFlag())
        if (name == flag) {
            toggleShieldSwitch(static_cast<GuardController::Shield>(shield));
            return;
        }
}

void GuardViewModel::toggleShieldSwitch(GuardController::Shield shown)
{
    using Shield = GuardEngine::Shield;
    const auto shield = static_cast<Shield>(shown);
    switch (shield) {
    case Shield::persistenceSentinel:
        togglePersistenceSentinel();
        return;
    case Shield::privacySentinel:
        togglePrivacySentinel();
        return;
    case Shield::networkMonitor:
        toggleNetworkMonitor();
        return;
    case Shield::downloadsWatcher:
        setShieldSwitch(shield, !displayedShield(shield));
        syncFileSentinel();
        return;
    case Shield::ransomwareSentinel:
        // Started or stopped before the engine looks whether it runs.
        setShieldSwitch(shield, !displayedShield(shield));
        syncRansomwareWatch();
        return;
    case Shield::usbSentry:
        setShieldSwitch(shield, !displayedShield(shield));
        syncVolumeWatch();
        return;
    default:
        setShieldSwitch(shield, !displayedShield(shield));
        return;
    }
}

bool& GuardViewModel::displayedShield(GuardEngine::Shield shield)
{
    using Shield = GuardEngine::Shield;
    GuardShieldStatus& s = m_shieldStatus;
    switch (shield) {
    case Shield::persistenceSentinel:
        return s.isPersistenceSentinelActive;
    case Shield::downloadsWatcher:
        return s.isDownloadsWatcherActive;
    case Shield::clamAVSocket:
        return s.isClamAVSocketConnected;
    case Shield::privacySentinel:
        return s.isPrivacySentinelActive;
    case Shield::networkMonitor:
        return s.isNetworkMonitorActive;
    case Shield::ransomwareSentinel:
        return s.isRansomwareSentinelActive;
    case Shield::usbSentry:
        return s.isUSBSentryActive;
    case Shield::quarantineAuditor:
        break;
    }
    return s.isQuarantineAuditorActive;
}

void GuardViewModel::setShieldSwitch(GuardEngine::Shield shield, bool on)
{
    m_shieldSwitches[std::size_t(shield)] = on;
    // The controller starts and stops the file-event and privacy sentinels itself, so their
    // shields show the switch at once (the engine's copy corrects them). Every other shield
    // shows on only once the engine reports its watcher running, or its daemon answering.
    using Shield = GuardEngine::Shield;
    if (shield == Shield::persistenceSentinel || shield == Shield::downloadsWatcher ||
        shield == Shield::privacySentinel || !on) {
        displayedShield(shield) = on;
        emit shieldStatusChanged();
    }
    inTask([this, shield, on] {
        BackgroundWork::whenDone(m_environment.engine->setShieldSwitch(shield, on), this,
                                 [this](QFuture<void>) { copyEngineShieldFlags(); });
    });
}

void GuardViewModel::copyEngineShieldFlags()
{
    // The engine knows whether each watcher really runs; the date and the count stay ours,
    // since live alerts add to the count.
    GuardShieldStatus shown = m_environment.engine->shieldStatus();
    shown.lastFullScanDate = m_shieldStatus.lastFullScanDate;
    shown.activeThreatsCount = m_shieldStatus.activeThreatsCount;
    m_shieldStatus = shown;
    emit shieldStatusChanged();
}

} // namespace zelvix
