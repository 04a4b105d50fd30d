#include "GuardEngine.h"

#include "GuardFindingBuilders.h"
#include "GuardSentence.h"
#include "StartupCatalogue.h"

#include "FileDigest.h"

#include <QDir>
#include <QSet>

#include <algorithm>

namespace zelvix {

namespace {

// Entries examined at most in each quick-scope folder.
constexpr int kQuickEntriesPerFolder = 40;
// The share of the bar the deep walk fills: from the end of the common stages to just below
// the summary.
constexpr double kDeepStageStart = 0.45;
constexpr double kDeepStageWeight = 0.52;

} // namespace

/// One scan from its start to its session: the running count, the findings in stage order
/// and the checks for cancellation and the allowlist. Runs holding the engine; freed only
/// at the waits named by `whileFreed`.
class GuardEngine::ScanRun
{
public:
    ScanRun(GuardEngine& engine, const ScanScope& scope, const ProgressHandler& onProgress)
        : m_engine(engine), m_scope(scope), m_onProgress(onProgress)
    {
    }

    ScanSession run();

private:
    bool cancelled() const { return m_engine.m_cancellationRequested.load() || m_engine.m_closed.load(); }
    bool allowlisted(const QString& key) const
    {
        return m_engine.m_allowlist.contains(key) || isExcluded(key);
    }
    /// Whether the path lies in a folder the user excluded from scans (any other key: no).
    bool isExcluded(const QString& path) const
    {
        if (m_excluded.empty() || !path.startsWith(QLatin1Char('/')))
            return false;
        const platform::NativePath examined = platform::NativePath::fromText(QDir::cleanPath(path));
        return std::any_of(m_excluded.cbegin(), m_excluded.cend(),
                           [&](const platform::NativePath& folder) { return examined.isWithin(folder); });
    }
    /// The same for a file named by its bytes.
    bool isExcluded(const std::optional<QUrl>& url) const
    {
        const std::optional<platform::NativePath> path =
            url ? platform::NativePath::fromLocalFileUrl(*url) : std::nullopt;
        return path && std::any_of(m_excluded.cbegin(), m_excluded.cend(), [&](const platform::NativePath& folder) {
                   return path->isWithin(folder);
               });
    }
    /// Every report moves the bar and the count forward or leaves them: a stage that comes
    /// later never shows less done than one before it.
    void report(ScanPhase phase, const GuardSentence& item, qint64 scanned, qint64 total, double fraction) const
    {
        m_shownFraction = std::max(m_shownFraction, fraction);
        m_shownCount = std::max(m_shownCount, scanned);
        if (m_onProgress)
            m_onProgress(ScanProgress(phase, item, m_shownCount, std::max(total, m_shownCount), m_shownFraction));
    }
    void stageReport(GuardPhraseKind stage, qint64 totalExtra, double fraction) const
    {
        report(ScanPhase::scanningFileSystem, GuardSentence::of(stage), m_scanned, m_scanned + totalExtra,
               fraction);
    }
    /// A finding about a file is trusted for what the file holds, as an entry is: its key names
    /// the file and the digest of its content (for a library, of the loader's preload list too,
    /// which decides what every program is made to load). Trust of the earlier form, the path
    /// alone, would hide any change made there since; it is dropped once the scan ends. A
    /// finding with its own key, or a file that cannot be read, keeps its key.
    bool keyByContent(GuardFinding& finding, bool withPreloadList)
    {
        if (!finding.allowlistKey.isEmpty() || !finding.targetURL.isLocalFile())
            return false;
        GuardFileVerdicts& files = m_engine.m_wiring.files;
        const std::optional<QString> digest = files.sha256(finding.targetURL);
        if (!digest)
            return false;
        QByteArray content = "file\n" + digest->toLatin1();
        if (withPreloadList)
            content += "\npreload list\n" +
                       files.sha256(QUrl::fromLocalFile(StartupCatalogue::loaderPreloadFile())).value_or(QString()).toLatin1();
        const QString place = GuardFindings::allowlistKeyOf(finding);
        finding.allowlistKey = place + QStringLiteral("#sha256=") +
                               platform::FileDigest::ofBytes(platform::FileDigest::Algorithm::sha256, content);
        if (m_engine.m_allowlist.contains(place))
            m_trustedByPathAlone.insert(place);
        return true;
    }
    /// Whether a file finding keyed by its content is trusted, or its file excluded.
    bool trustedByContent(const GuardFinding& finding) const
    {
        return allowlisted(finding.allowlistKey) || isExcluded(finding.targetURL);
    }
    /// Keeps an auditor's own finding unless its target, or the one item of it the finding is
    /// about, is trusted.
    void acceptByTarget(GuardFinding finding, bool quarantinable)
    {
        if (keyByContent(finding, false) ? trustedByContent(finding)
                                         : allowlisted(finding.targetURL.path()) ||
                                               allowlisted(GuardFindings::allowlistKeyOf(finding)))
            return;
        finding.isQuarantinable = quarantinable;
        m_findings.append(std::move(finding));
    }

    void persistenceStage(const QList<PersistenceScanItem>& entries);
    bool commonStages();
    void quickStage();
    void privacyPermissionStage();
    void deepStage(const ScanScope& scope);
    std::optional<DetectionResult> evaluateFreed(const QUrl& url)
    {
        return m_engine.whileFreed([&] { return m_engine.m_wiring.files.evaluate(url); });
    }
    ScanSession session(QList<GuardFinding> findings) const;

    GuardEngine& m_engine;
    const ScanScope m_scope;
    const ProgressHandler& m_onProgress;
    QDateTime m_startedAt = QDateTime::currentDateTimeUtc();
    QList<GuardFinding> m_findings;
    qint64 m_scanned = 0;
    mutable double m_shownFraction = 0;
    mutable qint64 m_shownCount = 0;
    /// Files trusted by their path alone, as the list once held them; dropped after the scan.
    QSet<QString> m_trustedByPathAlone;
    /// The file systems a drive scope walks, named in its texts.
    QStringList m_fileSystems;
    const std::vector<platform::NativePath> m_excluded =
        m_engine.m_wiring.excludedFolders ? m_engine.m_wiring.excludedFolders() : std::vector<platform::NativePath>{};
};

ScanSession GuardEngine::ScanRun::run()
{
    m_engine.m_cancellationRequested = false;
    report(ScanPhase::preparing, GuardSentence::of(GuardPhraseKind::scanPreparing), 0, 100, 0.03);
    report(ScanPhase::enumeratingPersistence, GuardSentence::of(GuardPhraseKind::scanPersistence), 0, 100, 0.08);
    const QList<PersistenceScanItem> entries =
        m_engine.whileFreed([&] { return m_engine.m_wiring.scanners.scanPersistence(); });
    if (cancelled()) {
        m_scanned = entries.size();
        return session({});
    }

    persistenceStage(entries);
    if (commonStages() && !cancelled()) {
        switch (m_scope.kind()) {
        case ScanScope::Case::quickPersistence:
            quickStage();
            break;
        case ScanScope::Case::fullSystemSecurity:
            privacyPermissionStage();
            if (cancelled())
                break;
            report(ScanPhase::scanningFileSystem, GuardSentence::of(GuardPhraseKind::scanFullFileSystem),
                   m_scanned, 25000, 0.45);
            deepStage(m_scope);
            break;
        case ScanScope::Case::fullDriveScan:
            // This system's disks are named as they are; the whole-disk text is a macOS volume's.
            m_fileSystems = m_engine.m_wiring.scanners.driveFileSystems();
            report(ScanPhase::scanningFileSystem,
                   m_fileSystems.isEmpty()
                       ? GuardSentence::of(GuardPhraseKind::scanWholeDisk)
                       : GuardSentence::of(GuardPhraseKind::scanFileSystems,
                                           {m_fileSystems.join(QStringLiteral(", "))}),
                   m_scanned, 150000, 0.45);
            deepStage(m_scope);
            break;
        case ScanScope::Case::customPaths:
            stageReport(GuardPhraseKind::scanChosenPaths, 1000, 0.45);
            deepStage(m_scope);
            break;
        }
    }
    if (!m_trustedByPathAlone.isEmpty())
        m_engine.m_allowlist.removeRetired([&](const QString& key) { return m_trustedByPathAlone.contains(key); });

    if (cancelled()) {
        // Cut short: shown for what it found, but never taken for the state of the machine.
        report(ScanPhase::cancelled, GuardSentence::of(GuardPhraseKind::scanCancelled), m_scanned, m_scanned, 1.0);
        return session(m_findings);
    }
    report(ScanPhase::finalizing, GuardSentence::of(GuardPhraseKind::scanSummarizing), m_scanned, m_scanned,
           0.98);
    ScanSession finished = session(m_findings);
    m_engine.storeSession(finished);
    const QString scanned = QString::number(m_scanned);
    report(ScanPhase::completed,
           m_fileSystems.isEmpty()
               ? GuardSentence::of(GuardPhraseKind::scanCompleted, {scanned})
               : GuardSentence::of(GuardPhraseKind::scanCompletedFileSystems,
                                   {scanned, m_fileSystems.join(QStringLiteral(", "))}),
           m_scanned, m_scanned, 1.0);
    return finished;
}

void GuardEngine::ScanRun::persistenceStage(const QList<PersistenceScanItem>& entries)
{
    const qint64 count = entries.size();
    const qint64 denominator = std::max<qint64>(count, 1);
    const GuardFindingBuilders::OwnDaemon ownDaemon{
        m_engine.m_wiring.ownDaemonPath,
        m_engine.m_wiring.ownDaemonDigest ? m_engine.m_wiring.ownDaemonDigest() : QString()};
    const GuardFindingBuilders::Evaluate evaluate = [this](const QUrl& url) { return evaluateFreed(url); };
    QSet<QString> trustedByPlaceAlone;
    for (qint64 i = 0; i < count; ++i) {
        if (cancelled())
            break;
        const PersistenceScanItem& entry = entries[i];
        report(ScanPhase::validatingSignatures, entry.name, i + 1, denominator,
               std::clamp(0.08 + 0.15 * double(i) / double(denominator), 0.0, 1.0));
        // Trust covers the place and what it runs: a changed entry is judged again.
        if (m_engine.m_allowlist.contains(entry.trustKey()))
            continue;
        // Trust of the earlier form named the place alone and would hide any change made there
        // since; it is dropped, never matched.
        if (m_engine.m_allowlist.contains(entry.identity()))
            trustedByPlaceAlone.insert(entry.identity());
        if (isExcluded(entry.id) || isExcluded(entry.configurationURL) || isExcluded(entry.executableURL))
            continue;
        if (auto finding =
                GuardFindingBuilders::persistence(entry, m_engine.m_wiring.files, evaluate, ownDaemon))
            m_findings.append(std::move(*finding));
    }
    m_scanned = count;
    if (!trustedByPlaceAlone.isEmpty())
        m_engine.m_allowlist.removeRetired([&](const QString& key) { return trustedByPlaceAlone.contains(key); });
}

bool GuardEngine::ScanRun::commonStages()
{
    GuardAuditors& auditors = m_engine.m_wiring.auditors;
    const std::function<void()> stages[] = {
        [&] {
            stageReport(GuardPhraseKind::scanProcesses, 50, 0.25);
            const QList<ProcessTreeNode> nodes = auditors.auditProcessTree();
            m_scanned += nodes.size();
            QList<ProcessTreeNode> suspicious;
            for (const ProcessTreeNode& node : nodes)
                if (node.isSuspicious && !allowlisted(node.executablePath))
                    suspicious.append(node);
            for (const QList<ProcessTreeNode>& group : GuardFindingBuilders::groupedBySameProgram(suspicious))
                m_findings.append(GuardFindingBuilders::process(group));
        },
        [&] {
            stageReport(GuardPhraseKind::scanSockets, 50, 0.30);
            const QList<NetworkConnectionItem> connections = auditors.inspectActiveSockets();
            m_scanned += connections.size();
            for (const NetworkConnectionItem& connection : connections)
                if (connection.isSuspicious && !allowlisted(connection.id) &&
                    !allowlisted(connection.executablePath))
                    m_findings.append(GuardFindingBuilders::socket(connection));
        },
        [&] {
            stageReport(GuardPhraseKind::scanBrowserExtensions, 30, 0.35);
            const QList<BrowserExtensionItem> extensions = auditors.scanAllBrowsers();
            m_scanned += extensions.size();
            for (const BrowserExtensionItem& extension : extensions)
                if (extension.isSuspicious && !allowlisted(extension.id) &&
                    !allowlisted(extension.directoryURL.path()))
                    m_findings.append(GuardFindingBuilders::extension(extension));
        },
        [&] {
            stageReport(GuardPhraseKind::scanLibraries, 30, 0.38);
            const DylibAuditResult result = auditors.auditDylibs();
            m_scanned += result.totalLoadedDylibsScanned;
            for (const DylibAuditItem& item : result.suspiciousItems()) {
                GuardFinding finding = GuardFindingBuilders::library(item);
                if (keyByContent(finding, true) ? !trustedByContent(finding) : !allowlisted(item.dylibPath))
                    m_findings.append(std::move(finding));
            }
        },
        [&] {
            stageReport(GuardPhraseKind::scanProfiles, 10, 0.39);
            const ConfigurationProfilesReport report = auditors.auditProfiles();
            m_scanned += report.totalProfilesCount;
            for (const ConfigurationProfileItem& profile : report.suspiciousProfiles)
                if (!allowlisted(profile.id))
                    m_findings.append(GuardFindingBuilders::profile(profile));
        },
        [&] {
            stageReport(GuardPhraseKind::scanNameResolution, 10, 0.40);
            for (const NetworkIntegrityThreat& threat : auditors.auditNetworkIntegrity().threats)
                if (!allowlisted(threat.id))
                    m_findings.append(GuardFindingBuilders::dns(threat));
        },
        [&] {
            stageReport(GuardPhraseKind::scanDownloads, 20, 0.41);
            const QList<QuarantineAuditItem> items = auditors.auditQuarantine(std::nullopt);
            m_scanned += items.size();
            for (GuardFinding& finding : auditors.findingsFromQuarantineItems(items))
                acceptByTarget(std::move(finding), true);
        },
        [&] {
            stageReport(GuardPhraseKind::scanRansomware, 50, 0.42);
            const RansomwareAuditResult result = auditors.auditRansomware(std::nullopt);
            m_scanned += result.scannedFilesCount;
            for (GuardFinding& finding : auditors.findingsFromRansomwareThreats(result.threats))
                acceptByTarget(std::move(finding), true);
        },
        [&] {
            stageReport(GuardPhraseKind::scanExternalVolumes, 10, 0.43);
            const QList<USBVolumeScanResult> volumes = auditors.scanAllExternalVolumes();
            for (const USBVolumeScanResult& volume : volumes)
                m_scanned += volume.scannedFilesCount;
            for (GuardFinding& finding : auditors.findingsFromUSBResults(volumes))
                acceptByTarget(std::move(finding), true);
        },
        [&] {
            stageReport(GuardPhraseKind::scanKernelExtensions, 10, 0.44);
            const SystemExtensionsAuditReport report = auditors.auditAllExtensions();
            m_scanned += report.totalKextsCount + report.totalSystemExtensionsCount;
            for (GuardFinding& finding : auditors.findingsFromExtensionsReport(report))
                acceptByTarget(std::move(finding), false);
        },
        [&] {
            stageReport(GuardPhraseKind::scanRootPermissions, 10, 0.45);
            const SudoersIntegrityReport report = auditors.auditSudoersAndHelpers();
            m_scanned += report.sudoersThreats.size() + report.privilegedHelpers.size();
            for (GuardFinding& finding : auditors.findingsFromSudoersReport(report))
                acceptByTarget(std::move(finding), false);
        },
    };
    for (const auto& stage : stages) {
        if (cancelled())
            return false;
        stage();
    }
    return true;
}

void GuardEngine::ScanRun::quickStage()
{
    QStringList temporaryFolders;
    for (const QuickScanFolder& folder : m_engine.m_wiring.quickScanFolders) {
        if (folder.logicalPath != m_engine.m_wiring.downloadsFolder)
            temporaryFolders.append(folder.logicalPath);
    }
    report(ScanPhase::scanningFileSystem,
           GuardSentence::of(GuardPhraseKind::scanQuickFolders, {temporaryFolders.join(QStringLiteral(", "))}),
           m_scanned, m_scanned + 50, 0.70);
    for (const QuickScanFolder& folder : m_engine.m_wiring.quickScanFolders) {
        if (cancelled())
            return;
        // Hidden entries are left out; the file system's own order is kept.
        const QStringList names =
            QDir(folder.hostPath)
                .entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted)
                .mid(0, kQuickEntriesPerFolder);
        for (const QString& name : names) {
            if (cancelled())
                return;
            const QUrl url = QUrl::fromLocalFile(folder.logicalPath + QLatin1Char('/') + name);
            if (isExcluded(url.path()))
                continue;
            ++m_scanned;
            const auto detection = evaluateFreed(url);
            if (!detection)
                continue;
            GuardFinding finding = GuardFindingBuilders::quickFile(url, *detection, m_engine.m_wiring.files);
            if (keyByContent(finding, false) ? !trustedByContent(finding) : !allowlisted(url.path()))
                m_findings.append(std::move(finding));
        }
    }
}

void GuardEngine::ScanRun::privacyPermissionStage()
{
    // Weighed after the common stages (0.45), never below them.
    stageReport(GuardPhraseKind::scanPrivacyPermissions, 100, 0.45);
    const TCCAuditResult result = m_engine.m_wiring.auditors.auditPermissions();
    m_scanned += result.entries.size();
    for (const TCCPermissionEntry& entry : result.suspiciousEntries())
        if (!allowlisted(entry.clientIdentifier))
            m_findings.append(GuardFindingBuilders::privacyPermission(entry));
}

void GuardEngine::ScanRun::deepStage(const ScanScope& scope)
{
    const auto isCancelled = [this] { return cancelled(); };
    // The walk fills the rest of the bar up to the summary (0.45 to 0.97) and counts on from
    // what the stages before it counted.
    const qint64 before = m_scanned;
    const GuardSystemScanners::ProgressCallback forward = [this, before](const ScanProgress& progress) {
        report(progress.phase(), progress.currentItem(), before + progress.scannedCount(),
               before + progress.totalEstimated(),
               kDeepStageStart + kDeepStageWeight * std::clamp(progress.progressFraction(), 0.0, 1.0));
    };
    const DeepScanResult result =
        m_engine.whileFreed([&] { return m_engine.m_wiring.scanners.deepScan(scope, isCancelled, forward); });
    for (GuardFinding finding : result.findings) {
        if (keyByContent(finding, false) ? trustedByContent(finding)
                                         : allowlisted(GuardFindings::allowlistKeyOf(finding)) ||
                                               isExcluded(finding.targetURL))
            continue;
        finding.isQuarantinable = true;
        m_findings.append(std::move(finding));
    }
    m_scanned += result.scannedCount;
}

ScanSession GuardEngine::ScanRun::session(QList<GuardFinding> findings) const
{
    ScanSession session;
    session.id = QUuid::createUuid();
    session.startedAt = m_startedAt;
    session.completedAt = QDateTime::currentDateTimeUtc();
    session.itemsScannedCount = m_scanned;
    session.findings = std::move(findings);
    session.durationSeconds = double(m_startedAt.msecsTo(session.completedAt)) / 1000.0;
    return session;
}

QFuture<ScanSession> GuardEngine::scan(const ScanScope& scope, ProgressHandler onProgress)
{
    auto promise = std::make_shared<QPromise<ScanSession>>();
    QFuture<ScanSession> future = promise->future();
    promise->start();
    const std::uint64_t gateTicket = m_scanGate.takeTicket();
    m_pool.start([this, promise, gateTicket, scope, onProgress = std::move(onProgress)] {
        // The previous scan must have returned before this one may clear the cancel flag.
        m_scanGate.waitTurn(gateTicket);
        m_engineLock.lock();
        try {
            promise->addResult(ScanRun(*this, scope, onProgress).run());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
        m_engineLock.unlock();
        m_scanGate.unlock();
    });
    return future;
}

} // namespace zelvix
