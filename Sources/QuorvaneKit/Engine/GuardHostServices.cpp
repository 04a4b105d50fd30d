#include "GuardHostServices.h"

#include "BrowserExtensionScanner.h"
#include "CodeSignValidator.h"
#include "ConfigurationProfilesAuditor.h"
#include "DeepFileSystemScanner.h"
#include "DylibInjectionAuditor.h"
#include "FSEventSentinel.h"
#include "FileSystemError.h"
#include "GuardMarkers.h"
#include "GuardPreferences.h"
#include "HardwareSpyAuditor.h"
#include "HelperProtocol.h"
#include "MountWatcher.h"
#include "NetworkIntegrityAuditor.h"
#include "NetworkProcessMonitor.h"
#include "PathProbe.h"
#include "PersistenceScanner.h"
#include "PrivacySentinel.h"
#include "ProcessTreeAuditor.h"
#include "QuarantineAuditor.h"
#include "QuarantineManager.h"
#include "QuarantineTarget.h"
#include "RansomwareSentinel.h"
#include "RansomwareWatcher.h"
#include "SignatureEngine.h"
#include "SudoersIntegrityAuditor.h"
#include "SystemBaselineManager.h"
#include "SystemExtensionsAuditor.h"
#include "SystemHardeningAuditor.h"
#include "SystemIntegritySentinel.h"
#include "TCCAuditor.h"
#include "TCCPermissionManager.h"
#include "USBMountSentry.h"
#include "UserFolders.h"
#include "VaultPlaces.h"

#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace zelvix {

namespace {

template <typename Digest> std::optional<QString> digestOrNothing(Digest digest)
{
    try {
        return digest();
    } catch (const platform::FileSystemError&) {
        return std::nullopt;
    }
}

} // namespace

GuardHostServices::GuardHostServices(platform::HostPaths hostPaths)
    : m_hostPaths(std::move(hostPaths)),
      m_vaultRule(VaultPlaces::guard(QuarantineManager::defaultDataFolder(), m_hostPaths))
{
}

GuardEngine::Wiring GuardHostServices::wiring()
{
    QList<GuardEngine::QuickScanFolder> quickFolders;
    for (const QString& temporary : {QStringLiteral("/private/tmp"), QStringLiteral("/tmp"),
                                     QStringLiteral("/var/tmp"), QStringLiteral("/dev/shm")}) {
        // On this system /tmp is the temporary folder; /private/tmp only on a macOS layout.
        const QString host = m_hostPaths.map(temporary);
        if (platform::PathProbe::exists(host))
            quickFolders.append({temporary, host});
    }
    const QString downloads = platform::UserFolders(m_hostPaths).path(platform::UserFolder::downloads);
    quickFolders.append({downloads, downloads});
    return GuardEngine::Wiring{
        .files = *this,
        .scanners = *this,
        .auditors = *this,
        .vault = *this,
        .sentinels = *this,
        .allowlistPath = GuardAllowlist::defaultFilePath(),
        .quickScanFolders = quickFolders,
        .downloadsFolder = downloads,
        .ownDaemonPath = ZelvixIdentifiers::helperInstallPath,
        .ownDaemonDigest = [] { return SudoersIntegrityAuditor::trustedHelperDigest(); },
        .excludedFolders = [] { return GuardPreferences::shared().whitelistNativePaths(); },
    };
}

CodeSigningReport GuardHostServices::validate(const QUrl& url)
{
    return CodeSignValidator::shared().validate(url);
}

std::optional<DetectionResult> GuardHostServices::evaluate(const QUrl& url)
{
    return SignatureEngine::shared().evaluateSynchronously(url);
}

std::optional<QString> GuardHostServices::sha256(const QUrl& url)
{
    return digestOrNothing([&] { return SignatureEngine::shared().computeSHA256(url); });
}

std::optional<QString> GuardHostServices::md5(const QUrl& url)
{
    return digestOrNothing([&] { return SignatureEngine::shared().computeMD5(url); });
}

bool GuardHostServices::exists(const QUrl& url)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(m_hostPaths.map(url.path())).constData(), &info) == 0;
}

qint64 GuardHostServices::size(const QUrl& url)
{
    return GuardMarkers::entrySize(m_hostPaths.map(url.path()));
}

bool GuardHostServices::canMove(const QUrl& url)
{
    const QByteArray entry = QFile::encodeName(m_hostPaths.map(url.path()));
    const QByteArray folder = QFile::encodeName(QFileInfo(QString::fromLocal8Bit(entry)).path());
    struct stat entryInfo
    {
    };
    struct stat folderInfo
    {
    };
    if (::lstat(entry.constData(), &entryInfo) != 0 || ::stat(folder.constData(), &folderInfo) != 0)
        return false;
    if (::access(folder.constData(), W_OK | X_OK) != 0)
        return false;
    // The vault refuses the system's own places whoever asks, root included: offering a move
    // there would only end in its refusal.
    if (!m_vaultRule.admits(QuarantineTarget::atUrl(url).path))
        return false;
    const uid_t user = ::getuid();
    // In a sticky folder (such as /tmp) only an entry's or the folder's owner may move it.
    return !(folderInfo.st_mode & S_ISVTX) || user == 0 || entryInfo.st_uid == user || folderInfo.st_uid == user;
}

QList<PersistenceScanItem> GuardHostServices::scanPersistence()
{
    return PersistenceScanner::shared().scanAllSynchronously();
}

DeepScanResult GuardHostServices::deepScan(const ScanScope& scope, const CancelPredicate& isCancelled,
                                           const ProgressCallback& onProgress)
{
    // The settings' entropy threshold as it stands when the scan starts.
    DeepFileSystemScanner scanner(m_hostPaths, GuardPreferences::shared().entropyThreshold());
    // Folders the user excluded are not even walked; the engine drops anything else found in them.
    scanner.setExcludedFolders(GuardPreferences::shared().whitelistNativePaths());
    const SignatureEngine& signatures = SignatureEngine::shared();
    CodeSignValidator& validator = CodeSignValidator::shared();
    switch (scope.kind()) {
    case ScanScope::Case::fullSystemSecurity:
        return scanner.scanFullSystemSynchronously(signatures, validator, isCancelled, onProgress);
    case ScanScope::Case::fullDriveScan:
        return scanner.scanFullSystemDriveSynchronously(signatures, validator, isCancelled, onProgress);
    case ScanScope::Case::customPaths:
        return scanner.scanCustomDirectoriesSynchronously(scope.customPathURLs(), signatures, validator,
                                                          isCancelled, onProgress);
    case ScanScope::Case::quickPersistence:
        break;
    }
    return {};
}

QStringList GuardHostServices::driveFileSystems()
{
    QStringList mountPoints;
    for (const DeepFileSystemScanner::DriveFileSystem& fileSystem : DeepFileSystemScanner::shared().driveFileSystems())
        mountPoints.append(fileSystem.mountPoint);
    return mountPoints;
}

QList<ProcessTreeNode> GuardHostServices::auditProcessTree()
{
    return ProcessTreeAuditor::shared().auditProcessTree();
}

bool GuardHostServices::terminateProcess(qint32 pid, std::uint64_t startTime)
{
    return ProcessTreeAuditor::shared().terminateProcess(pid, startTime);
}

QList<NetworkConnectionItem> GuardHostServices::inspectActiveSockets()
{
    return NetworkProcessMonitor::shared().inspectActiveSockets();
}

QList<BrowserExtensionItem> GuardHostServices::scanAllBrowsers()
{
    return BrowserExtensionScanner::shared().scanAllBrowsers();
}

DylibAuditResult GuardHostServices::auditDylibs()
{
    return DylibInjectionAuditor::shared().auditAll();
}

ConfigurationProfilesReport GuardHostServices::auditProfiles()
{
    return ConfigurationProfilesAuditor::shared().auditProfiles();
}

NetworkIntegrityReport GuardHostServices::auditNetworkIntegrity()
{
    return NetworkIntegrityAuditor::shared().auditNetworkIntegrity();
}

bool GuardHostServices::flushDNSCache()
{
    return NetworkIntegrityAuditor::shared().flushDNSCache();
}

QList<QuarantineAuditItem> GuardHostServices::auditQuarantine(const std::optional<QStringList>& folders)
{
    return QuarantineAuditor::shared().auditQuarantine(folders);
}

QList<GuardFinding> GuardHostServices::findingsFromQuarantineItems(const QList<QuarantineAuditItem>& items)
{
    return QuarantineAuditor::findingsFromQuarantineItems(items);
}

RansomwareAuditResult GuardHostServices::auditRansomware(const std::optional<QStringList>& directories)
{
    RansomwareAuditResult result = RansomwareSentinel::shared().auditRansomwareThreats(directories);
    result.threats += RansomwareSentinel::shared().auditRenameBursts(
        directories, GuardPreferences::shared().entropyThreshold());
    return result;
}

QList<GuardFinding>
GuardHostServices::findingsFromRansomwareThreats(const QList<RansomwareThreatItem>& threats)
{
    return RansomwareSentinel::findingsFromRansomwareThreats(threats);
}

QList<USBVolumeScanResult> GuardHostServices::scanAllExternalVolumes()
{
    return USBMountSentry::shared().scanAllExternalVolumes();
}

QList<GuardFinding> GuardHostServices::findingsFromUSBResults(const QList<USBVolumeScanResult>& results)
{
    return USBMountSentry::shared().findingsFromUSBResults(results);
}

SystemExtensionsAuditReport GuardHostServices::auditAllExtensions()
{
    return SystemExtensionsAuditor::shared().auditAllExtensions();
}

QList<GuardFinding> GuardHostServices::findingsFromExtensionsReport(const SystemExtensionsAuditReport& report)
{
    return SystemExtensionsAuditor::shared().findingsFromExtensionsReport(report);
}

SudoersIntegrityReport GuardHostServices::auditSudoersAndHelpers()
{
    return SudoersIntegrityAuditor::shared().auditSudoersAndPrivilegedHelpers();
}

QList<GuardFinding> GuardHostServices::findingsFromSudoersReport(const SudoersIntegrityReport& report)
{
    return SudoersIntegrityAuditor::shared().findingsFromReport(report);
}

TCCAuditResult GuardHostServices::auditPermissions()
{
    return TCCAuditor::shared().auditPermissions();
}

std::pair<bool, GuardSentence> GuardHostServices::resetPermission(TCCPermissionCategory service,
                                                            const std::optional<QString>& client)
{
    const TCCPermissionManager::Outcome outcome =
        TCCPermissionManager::shared().resetPermission(service, client);
    return {outcome.success, outcome.sentence};
}

bool GuardHostServices::openPermissionSettings(TCCPermissionCategory service)
{
    return TCCPermissionManager::shared().openSystemSettings(service);
}

HardeningAuditReport GuardHostServices::auditHardeningPosture()
{
    return SystemHardeningAuditor::shared().auditSystemPosture();
}

HardwareSpyReport GuardHostServices::auditHardwareSpy()
{
    return HardwareSpyAuditor::shared().auditHardwareAccess();
}

SystemIntegrityReport GuardHostServices::auditSystemIntegrity(bool forceRefresh)
{
    return SystemIntegritySentinel::shared().auditSystemIntegrity(forceRefresh);
}

QuarantineRecord GuardHostServices::isolate(const QuarantineTarget& target, const GuardSentence& threat,
                                            FindingCategory category)
{
    return QuarantineManager::shared().isolate(target, threat, category);
}

QuarantineRestoreOutcome GuardHostServices::restore(const QuarantineRecord& record)
{
    return QuarantineManager::shared().restore(record);
}

void GuardHostServices::permanentlyDelete(const QuarantineRecord& record)
{
    QuarantineManager::shared().permanentlyDelete(record);
}

QList<QuarantineRecord> GuardHostServices::quarantinedItems()
{
    return QuarantineManager::shared().listQuarantinedItems();
}

std::optional<SystemBaselineSnapshot> GuardHostServices::activeBaseline()
{
    return SystemBaselineManager::shared().getActiveBaseline();
}

SystemBaselineSnapshot GuardHostServices::createBaseline(const QList<PersistenceScanItem>& items)
{
    return SystemBaselineManager::shared().createBaselineSnapshot(items);
}

std::optional<BaselineDiffReport>
GuardHostServices::diffAgainstBaseline(const QList<PersistenceScanItem>& items)
{
    return SystemBaselineManager::shared().diffCurrentAgainstBaseline(items);
}

void GuardHostServices::clearBaseline()
{
    SystemBaselineManager::shared().clearBaselineSnapshot();
}

bool GuardHostServices::isFileSentinelRunning()
{
    return FSEventSentinel::shared().isRunning();
}

QStringList GuardHostServices::fileSentinelWatchedPaths()
{
    return FSEventSentinel::shared().watchedPaths();
}

bool GuardHostServices::isPrivacySentinelMonitoring()
{
    return PrivacySentinel::shared().isMonitoring();
}

void GuardHostServices::startPrivacySentinel()
{
    PrivacySentinel::shared().startMonitoring();
}

void GuardHostServices::stopPrivacySentinel()
{
    PrivacySentinel::shared().stopMonitoring();
}

QList<PrivacyAccessEvent> GuardHostServices::recentPrivacyEvents()
{
    return PrivacySentinel::shared().recentEvents();
}

bool GuardHostServices::isMicrophoneRunning()
{
    return PrivacySentinel::shared().checkMicrophoneRunning();
}

bool GuardHostServices::isCameraRunning()
{
    return PrivacySentinel::shared().checkCameraRunning();
}

// The network monitor lists sockets when asked; nothing inspects them in between.
bool GuardHostServices::isNetworkMonitorRunning()
{
    return false;
}

bool GuardHostServices::isRansomwareWatcherRunning()
{
    return RansomwareWatcher::shared().isRunning();
}

bool GuardHostServices::isVolumeWatcherRunning()
{
    return MountWatcher::shared().isRunning();
}

// Downloads here carry no quarantine mark to watch for.
bool GuardHostServices::isQuarantineWatcherRunning()
{
    return false;
}

bool GuardHostServices::pingClamAV()
{
    const SignatureEngine& signatures = SignatureEngine::shared();
    const std::optional<QString> socket = signatures.checkClamAVSocketAvailability();
    return socket && signatures.pingClamAVSynchronously(*socket);
}

} // namespace zelvix
