#include "GuardFindingBuilders.h"

#include "GuardMarkers.h"
#include "HelperSystemLocations.h"
#include "GuardPhrase.h"

#include <QDir>
#include <QHash>

namespace zelvix::GuardFindingBuilders {

namespace {

QString libraryCaseName(DylibThreatCategory category)
{
    switch (category) {
    case DylibThreatCategory::envInsertLaunchItem:
        return QStringLiteral("envInsertLaunchItem");
    case DylibThreatCategory::envInsertAppBundle:
        return QStringLiteral("envInsertAppBundle");
    case DylibThreatCategory::loadedFromTemporaryDir:
        return QStringLiteral("loadedFromTemporaryDir");
    case DylibThreatCategory::loadedUnsignedDylib:
        return QStringLiteral("loadedUnsignedDylib");
    case DylibThreatCategory::reexportProxy:
        return QStringLiteral("reexportProxy");
    case DylibThreatCategory::rpathHijackCandidate:
        return QStringLiteral("rpathHijackCandidate");
    }
    return {};
}

struct Verdict
{
    GuardSentence title;
    ThreatSeverity severity;
    FindingRule rule = FindingRule::named;
};

std::optional<Verdict> persistenceVerdict(const PersistenceScanItem& entry, CodeSignStatus status,
                                          const std::optional<DetectionResult>& detection, bool isOwnDaemon)
{
    const GuardSentence& name = entry.name;
    // The entry's name goes in as the sentence its scanner made, never read back from its text.
    const auto titled = [&name](GuardPhraseKind kind) { return GuardSentence::withValues(kind, {name}); };
    if (detection)
        return Verdict{GuardSentence::withValues(GuardPhraseKind::titleDetectionInEntry,
                                                 {GuardSentence::plain(detection->threatName), name}),
                       detection->severity};
    if (status == CodeSignStatus::invalidSignature)
        return Verdict{titled(GuardPhraseKind::titleTamperedSignature), ThreatSeverity::critical,
                       FindingRule::tamperedSignature};
    if (entry.category == FindingCategory::startupScript)
        return Verdict{titled(GuardPhraseKind::titleStartupScript), ThreatSeverity::critical,
                       FindingRule::startupScript};
    // A kext bundle carries a signature; the modules this system lists for loading (and the
    // modprobe commands) are judged by their reasons alone.
    const bool listedModule = entry.rawMetadata.contains(QStringLiteral("module"));
    if (entry.category == FindingCategory::kernelExtension && !listedModule && !CodeSignStatuses::isTrusted(status))
        return Verdict{titled(GuardPhraseKind::titleUntrustedKernelExtension), ThreatSeverity::critical,
                       FindingRule::untrustedKernelExtension};
    if (!entry.suspiciousReasons.isEmpty())
        // The entry's own name, which its scanner worded as one of the kit's names.
        return Verdict{name, ThreatSeverity::high};
    if (entry.isOrphaned)
        return Verdict{titled(GuardPhraseKind::titleOrphanedEntry), ThreatSeverity::low, FindingRule::orphanedEntry};
    if (CodeSignStatuses::isTrusted(status) || isOwnDaemon)
        return std::nullopt;
    // A launchd job's program is expected to carry a code signature; the programs this
    // system's service units start are signed by none of its packages.
    const bool isServiceUnit = entry.rawMetadata.contains(QStringLiteral("unit"));
    if (!isServiceUnit && (entry.category == FindingCategory::systemLaunchDaemon ||
                           entry.category == FindingCategory::systemLaunchAgent))
        return Verdict{titled(GuardPhraseKind::titleUnsignedSystemService), ThreatSeverity::medium,
                       FindingRule::unsignedSystemService};
    return std::nullopt;
}

// Whether the finding is about the text file that declares the entry (a unit, a desktop entry,
// a crontab, a rule file, a shell file, a property list) rather than the program it starts:
// that file is the target whenever the entry names one, and it is the program only for an
// entry that starts itself (a script, a plug-in bundle).
bool declaresEntry(const PersistenceScanItem& entry)
{
    return entry.configurationURL && (!entry.executableURL || *entry.executableURL != *entry.configurationURL);
}

// Each of the monitor's reasons as its own entry; one empty entry for a socket without any, as
// the evidence has always held one there.
QList<GuardSentence> socketReasons(const NetworkConnectionItem& connection)
{
    if (!connection.suspiciousReasons || connection.suspiciousReasons->isEmpty())
        return {GuardSentence::plain(QString())};
    return *connection.suspiciousReasons;
}

GuardFinding marked(GuardFinding finding, const QString& allowlistKey, bool quarantinable)
{
    finding.allowlistKey = allowlistKey;
    finding.isQuarantinable = quarantinable;
    return finding;
}

} // namespace

QUrl fileURL(const QString& path)
{
    return QUrl::fromLocalFile(path.startsWith(QLatin1Char('/')) ? path
                                                                 : QDir::current().absoluteFilePath(path));
}

CodeSigningReport statusOnly(CodeSignStatus status)
{
    CodeSigningReport report;
    report.status = status;
    return report;
}

FileEvidence fileEvidence(const QUrl& file, GuardFileVerdicts& files)
{
    FileEvidence evidence;
    evidence.sha256 = files.sha256(file).value_or(QStringLiteral("none"));
    evidence.md5 = files.md5(file);
    evidence.fileSize = files.size(file);
    return evidence;
}

std::optional<GuardFinding> persistence(const PersistenceScanItem& entry, GuardFileVerdicts& files,
                                        const Evaluate& evaluate, const OwnDaemon& ownDaemon)
{
    CodeSigningReport report = statusOnly(CodeSignStatus::unsigned_);
    std::optional<DetectionResult> detection;
    bool isOwnDaemon = false;
    if (entry.executableURL && files.exists(*entry.executableURL)) {
        report = files.validate(*entry.executableURL);
        detection = evaluate(*entry.executableURL);
        // The daemon lies where the wiring names it, or where this system's package and the
        // application's own installer put it; the digest decides either way.
        const QString program = entry.executableURL->path();
        isOwnDaemon = !ownDaemon.sha256.isEmpty() &&
                      (program == ownDaemon.executablePath ||
                       program == HelperSystemLocations::helperExecutablePath) &&
                      files.sha256(*entry.executableURL) == ownDaemon.sha256;
    } else if (entry.configurationURL && files.exists(*entry.configurationURL)) {
        detection = evaluate(*entry.configurationURL);
    }

    const auto verdict = persistenceVerdict(entry, report.status, detection, isOwnDaemon);
    if (!verdict)
        return std::nullopt;

    const bool fromFile = entry.configurationURL || entry.executableURL;
    const QUrl target = entry.configurationURL ? *entry.configurationURL
                        : entry.executableURL  ? *entry.executableURL
                                               : fileURL(entry.id);
    GuardFinding finding = GuardMarkers::newFinding(verdict->title, target, entry.executableURL,
                                                    entry.category, verdict->severity);
    finding.rule = verdict->rule;
    // The digest and size are those of the file the finding is about (the entry's own file, not
    // the program a line of it runs), so that a lookup and a comparison name that file. A bundle
    // folder has no digest of its own: the program inside it stands for it, signature and all.
    FileEvidence evidence;
    if (fromFile && files.exists(target))
        evidence = fileEvidence(target, files);
    const bool entryFileRead = evidence.sha256 != QStringLiteral("none");
    const bool programExists = entry.executableURL && files.exists(*entry.executableURL);
    if (declaresEntry(entry) && !entryFileRead && programExists)
        evidence = fileEvidence(*entry.executableURL, files);
    else if (declaresEntry(entry))
        finding.subject = FindingSubject::entryFile;
    ThreatEvidence& e = finding.evidence;
    e.sha256 = evidence.sha256;
    e.md5 = evidence.md5;
    e.fileSize = evidence.fileSize;
    e.codeSigning = report;
    e.rawPlistContent = entry.rawMetadata;
    e.matched = entry.suspiciousReasons;
    if (detection) {
        e.matchedRuleName = detection->matchedRule;
        e.detectionEngine = detection->engine;
    } else if (!entry.suspiciousReasons.isEmpty()) {
        e.matchedRuleName = entry.suspiciousReasons.first().polish();
        e.detectionEngine = QStringLiteral("Heuristic");
    } else {
        e.detectionEngine = QStringLiteral("CodeSignIntegrity");
    }
    // "Izoluj" only where the user may move the file: a system table stays put.
    return marked(std::move(finding), entry.trustKey(), fromFile && files.canMove(target));
}

GuardFinding process(const ProcessTreeNode& node)
{
    return process(QList<ProcessTreeNode>{node});
}

QList<QList<ProcessTreeNode>> groupedBySameProgram(const QList<ProcessTreeNode>& suspicious)
{
    QList<QList<ProcessTreeNode>> groups;
    QHash<QString, qsizetype> positions;
    for (const ProcessTreeNode& node : suspicious) {
        const QString key = node.executablePath + QLatin1Char('\n') + GuardSentences::polish(node.suspiciousReasons).join(QLatin1Char('\n'));
        const auto found = positions.constFind(key);
        if (found == positions.constEnd()) {
            positions.insert(key, groups.size());
            groups.push_back(QList<ProcessTreeNode>{node});
        } else {
            groups[*found].append(node);
        }
    }
    return groups;
}

GuardFinding process(const QList<ProcessTreeNode>& sameProgram)
{
    const ProcessTreeNode& node = sameProgram.first();
    QStringList pids;
    for (const ProcessTreeNode& each : sameProgram)
        pids.append(QString::number(each.pid));
    const QString pid = pids.join(QStringLiteral(", "));
    const QUrl url = fileURL(node.executablePath);
    GuardFinding finding = GuardMarkers::newFinding(
        GuardSentence::of(GuardPhraseKind::titleSuspiciousProcess, {pid, node.name}), url, url,
        FindingCategory::suspiciousProcessActivity, ThreatSeverity::high);
    // The marker names the first process, as for a single one.
    finding.evidence =
        GuardMarkers::evidence(QStringLiteral("proc_") + QString::number(node.pid),
                               statusOnly(node.codeSignStatus), QStringLiteral("SUSPICIOUS_PROCESS_TREE_RCE"),
                               QStringLiteral("ProcessTreeAuditor"), node.suspiciousReasons);
    return finding;
}

GuardFinding socket(const NetworkConnectionItem& connection)
{
    const QUrl url = fileURL(connection.executablePath);
    GuardFinding finding = GuardMarkers::newFinding(
        GuardSentence::of(GuardPhraseKind::titleSuspiciousNetworkProcess,
                           {connection.processName + QStringLiteral(" (") + connection.localAddress +
                            QLatin1Char(':') + QString::number(connection.localPort) + QLatin1Char(')')}),
        url, url, FindingCategory::suspiciousNetworkSocket, ThreatSeverity::critical);
    finding.evidence =
        GuardMarkers::evidence(QStringLiteral("network_socket"), statusOnly(connection.codeSignStatus),
                               QStringLiteral("NETWORK_SUSPICIOUS_SOCKET"),
                               QStringLiteral("NetworkProcessMonitor"), socketReasons(connection));
    return finding;
}

GuardFinding extension(const BrowserExtensionItem& extension)
{
    GuardFinding finding = GuardMarkers::newFinding(GuardSentence::of(GuardPhraseKind::titleSuspiciousExtension,
                                                                       {BrowserTypes::displayName(extension.browser),
                                                                        extension.name}),
                                                    extension.directoryURL, extension.directoryURL,
                                                    FindingCategory::browserExtension, ThreatSeverity::high);
    finding.evidence = GuardMarkers::evidence(
        QStringLiteral("browser_ext_") + extension.id, statusOnly(CodeSignStatus::unsigned_),
        QStringLiteral("SUSPICIOUS_BROWSER_EXTENSION"), QStringLiteral("BrowserExtensionScanner"),
        extension.suspiciousReasons);
    return marked(std::move(finding), extension.id, false);
}

GuardFinding library(const DylibAuditItem& item)
{
    const QUrl url = fileURL(item.dylibPath);
    GuardFinding finding = GuardMarkers::newFinding(
        GuardSentence{.kind = GuardPhraseKind::titleLibraryThreat,
                      .text = {},
                      .values = {GuardSentence::plain(DylibThreatCategories::rawValue(item.category)), item.name}},
        url, url,
        item.category == DylibThreatCategory::reexportProxy ? FindingCategory::dylibProxy
                                                            : FindingCategory::dylibInsert,
        item.severity);
    finding.evidence = GuardMarkers::evidence(
        QStringLiteral("dylib_") + GuardMarkers::markerHash(item.name.polish()), item.codeSigning,
        QStringLiteral("DYLIB_INJECTION_") + libraryCaseName(item.category),
        QStringLiteral("DylibInjectionAuditor"), {item.details});
    return finding;
}

GuardFinding profile(const ConfigurationProfileItem& profile)
{
    GuardFinding finding =
        GuardMarkers::newFinding(GuardSentence::of(GuardPhraseKind::titleSuspiciousProfile, {profile.profileName}),
                                 fileURL(QStringLiteral("/Library/ConfigurationProfiles")), std::nullopt,
                                 FindingCategory::configurationProfile, profile.severity);
    finding.evidence = GuardMarkers::evidence(
        QStringLiteral("profile_") + profile.profileIdentifier, statusOnly(CodeSignStatus::unsigned_),
        QStringLiteral("SUSPICIOUS_CONFIGURATION_PROFILE"), QStringLiteral("ConfigurationProfilesAuditor"),
        profile.suspiciousReasons);
    return marked(std::move(finding), profile.id, false);
}

GuardFinding dns(const NetworkIntegrityThreat& threat)
{
    GuardFinding finding =
        GuardMarkers::newFinding(threat.title, fileURL(QStringLiteral("/etc/hosts")), std::nullopt,
                                 FindingCategory::dnsIntegrityThreat, threat.severity);
    finding.evidence = GuardMarkers::evidence(
        QStringLiteral("dns_") + threat.id, statusOnly(CodeSignStatus::unsigned_),
        QStringLiteral("DNS_HOSTS_TAMPERING"), QStringLiteral("NetworkIntegrityAuditor"), {threat.details});
    return marked(std::move(finding), threat.id, false);
}

GuardFinding privacyPermission(const TCCPermissionEntry& entry)
{
    const QUrl target = fileURL(entry.clientIdentifier);
    const std::optional<QUrl> executable =
        entry.clientIdentifier.startsWith(QLatin1Char('/')) ? std::optional<QUrl>(target) : std::nullopt;
    GuardFinding finding = GuardMarkers::newFinding(GuardSentence::of(GuardPhraseKind::titleUntrustedPermissionApp,
                                                                       {TCCPermissionCategories::displayName(entry.service),
                                                                        entry.clientIdentifier}),
                                                    target, executable, FindingCategory::excessivePermission,
                                                    ThreatSeverity::high);
    finding.evidence = GuardMarkers::evidence(
        QStringLiteral("tcc_entry"), entry.codeSigning, QStringLiteral("TCC_SUSPICIOUS_PERMISSION"),
        QStringLiteral("TCCAuditor"), {entry.suspiciousReason.value_or(GuardSentence::plain(QString()))});
    return marked(std::move(finding), entry.clientIdentifier, false);
}

GuardFinding quickFile(const QUrl& file, const DetectionResult& detection, GuardFileVerdicts& files)
{
    GuardFinding finding = GuardMarkers::newFinding(
        GuardSentence::of(GuardPhraseKind::titleDetectionInFile, {detection.threatName, file.fileName()}),
        file, file, FindingCategory::malwareSignature, detection.severity);
    const FileEvidence evidence = fileEvidence(file, files);
    finding.evidence = GuardMarkers::evidence(evidence.sha256, files.validate(file), detection.matchedRule,
                                              detection.engine, {detection.details}, evidence.fileSize);
    finding.evidence.md5 = evidence.md5;
    return marked(std::move(finding), {}, true);
}

} // namespace zelvix::GuardFindingBuilders
