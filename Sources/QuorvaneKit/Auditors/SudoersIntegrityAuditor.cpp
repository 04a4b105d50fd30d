#include "SudoersIntegrityAuditor.h"

#include "FileDigest.h"
#include "GuardMarkers.h"
#include "GuardPhrase.h"
#include "HelperProtocol.h"

#include <QFile>
#include <QMutex>
#include <QStringDecoder>

#include <sys/stat.h>

namespace zelvix {

namespace {

const GuardSentence kOwnerIssue = GuardSentence::of(GuardPhraseKind::sudoersIssueOwner);
const GuardSentence kModeIssue = GuardSentence::of(GuardPhraseKind::sudoersIssueMode);
const GuardSentence kNopasswdIssue = GuardSentence::of(GuardPhraseKind::sudoersIssueNopasswd);

QMutex& digestMutex()
{
    static QMutex mutex;
    return mutex;
}

QString& digestStore()
{
    static QString digest;
    return digest;
}

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case 0x000A:
    case 0x000B:
    case 0x000C:
    case 0x000D:
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

/// Every line break ends a piece, so CR LF makes an empty piece between its two characters.
QStringList splitAtLineBreaks(const QString& text)
{
    QStringList pieces;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (isLineBreak(text[i])) {
            pieces.append(text.mid(start, i - start));
            start = i + 1;
        }
    }
    pieces.append(text.mid(start));
    return pieces;
}

bool isHorizontalSpace(QChar c)
{
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString trimHorizontalSpace(const QString& line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && isHorizontalSpace(line[begin]))
        ++begin;
    while (end > begin && isHorizontalSpace(line[end - 1]))
        --end;
    return line.mid(begin, end - begin);
}

std::optional<QString> strictUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString fileNameOf(const QString& path)
{
    return path.section(QLatin1Char('/'), -1);
}

} // namespace

SudoersIntegrityAuditor& SudoersIntegrityAuditor::shared()
{
    // Never destroyed: a Guard task on a pool thread may still be using it while the
    // process runs its exit handlers.
    static SudoersIntegrityAuditor& auditor = *new SudoersIntegrityAuditor;
    return auditor;
}

SudoersIntegrityAuditor::SudoersIntegrityAuditor()
    : SudoersIntegrityAuditor(platform::HostPaths(), AuditorSupport::sharedValidator())
{
}

SudoersIntegrityAuditor::SudoersIntegrityAuditor(platform::HostPaths paths, SignatureLookup signatures)
    : m_paths(std::move(paths)), m_signatures(std::move(signatures))
{
}

void SudoersIntegrityAuditor::setTrustedHelperDigest(const QString& sha256)
{
    QMutexLocker lock(&digestMutex());
    digestStore() = sha256.toLower();
}

QString SudoersIntegrityAuditor::trustedHelperDigest()
{
    QMutexLocker lock(&digestMutex());
    return digestStore();
}

SudoersIntegrityReport SudoersIntegrityAuditor::auditSudoersAndPrivilegedHelpers() const
{
    SudoersIntegrityReport report;
    auditSudoersFile(sudoersFile, report.sudoersThreats);
    if (const auto entries = AuditorSupport::listVisibleEntries(m_paths, sudoersFolder)) {
        for (const QString& entry : *entries)
            auditSudoersFile(sudoersFolder + QLatin1Char('/') + entry, report.sudoersThreats);
    }
    if (const auto entries = AuditorSupport::listVisibleEntries(m_paths, helperToolsFolder)) {
        for (const QString& entry : *entries)
            report.privilegedHelpers.append(
                inspectPrivilegedHelper(helperToolsFolder + QLatin1Char('/') + entry));
    }
    return report;
}

void SudoersIntegrityAuditor::auditSudoersFile(const QString& path, QList<SudoersThreatItem>& threats) const
{
    const QByteArray hostPath = QFile::encodeName(m_paths.map(path));
    struct stat info
    {
    };
    if (::lstat(hostPath.constData(), &info) != 0)
        return; // nothing there, not even a dangling link
    const QString name = fileNameOf(path);
    // sudo judges what a link points at, and a link's own mode is always 0777.
    if (::stat(hostPath.constData(), &info) == 0) {
        if (info.st_uid != 0) {
            threats.append({QUuid::createUuid(), path, kOwnerIssue, ThreatSeverity::critical,
                            GuardSentence::of(GuardPhraseKind::reasonSudoersOwner,
                                              {name, QString::number(info.st_uid)})});
        }
        const unsigned mode = info.st_mode & 07777;
        if (mode & 022) {
            threats.append(
                {QUuid::createUuid(), path, kModeIssue, ThreatSeverity::critical,
                 GuardSentence::of(GuardPhraseKind::reasonSudoersMode,
                                   {name, QStringLiteral("%1").arg(mode, 4, 8, QLatin1Char('0'))})});
        }
    }
    const auto bytes = AuditorSupport::readWholeFile(m_paths, path);
    if (!bytes)
        return;
    const auto text = strictUtf8(*bytes);
    if (!text)
        return;
    const QStringList lines = splitAtLineBreaks(*text);
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString line = trimHorizontalSpace(lines[index]);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (!line.contains(QLatin1String("NOPASSWD:")) || !line.contains(QLatin1String("ALL")))
            continue;
        const bool expected =
            line.startsWith(QLatin1String("%admin")) || line.startsWith(QLatin1String("root"));
        threats.append({QUuid::createUuid(), path + QLatin1Char(':') + QString::number(index + 1),
                        kNopasswdIssue, expected ? ThreatSeverity::high : ThreatSeverity::critical,
                        GuardSentence::of(GuardPhraseKind::reasonSudoersNopasswd, {line})});
    }
}

bool SudoersIntegrityAuditor::isOurOwnDaemon(const QString& path) const
{
    const QString digest = trustedHelperDigest();
    if (digest.isEmpty() || path != ZelvixIdentifiers::helperInstallPath)
        return false;
    try {
        return platform::FileDigest::sha256(m_paths.map(path)) == digest;
    } catch (const std::exception&) {
        return false;
    }
}

PrivilegedHelperItem SudoersIntegrityAuditor::inspectPrivilegedHelper(const QString& path) const
{
    PrivilegedHelperItem item;
    item.name = fileNameOf(path);
    item.id = item.name;
    item.url = QUrl::fromLocalFile(path);
    item.codeSigning = m_signatures(path);
    ThreatSeverity severity = ThreatSeverity::info;
    if (!isOurOwnDaemon(path)) {
        switch (item.codeSigning.status) {
        case CodeSignStatus::invalidSignature:
            item.reasons.append(GuardSentence::of(GuardPhraseKind::reasonHelperTamperedSignature));
            severity = ThreatSeverity::critical;
            break;
        case CodeSignStatus::unsigned_:
            item.reasons.append(GuardSentence::of(GuardPhraseKind::reasonHelperUnsigned));
            severity = ThreatSeverity::critical;
            break;
        case CodeSignStatus::developerIDUnnotarized:
        case CodeSignStatus::adHoc:
        case CodeSignStatus::selfSigned:
            item.reasons.append(GuardSentence::of(GuardPhraseKind::reasonHelperUntrustedCertificate,
                                                  {CodeSignStatuses::displayName(item.codeSigning.status)}));
            severity = ThreatSeverity::high;
            break;
        case CodeSignStatus::appleSystem:
        case CodeSignStatus::appStore:
        case CodeSignStatus::developerIDNotarized:
            break;
        }
    }
    const QString launchJob = launchDaemonsFolder + QLatin1Char('/') + item.name + QStringLiteral(".plist");
    if (!AuditorSupport::exists(m_paths, launchJob)) {
        const bool signatureFlagged = !item.reasons.isEmpty();
        item.reasons.append(GuardSentence::of(GuardPhraseKind::reasonHelperOrphaned));
        if (!signatureFlagged)
            severity = ThreatSeverity::medium;
    }
    item.severity = severity;
    item.isSuspicious = !item.reasons.isEmpty();
    return item;
}

QList<GuardFinding> SudoersIntegrityAuditor::findingsFromReport(const SudoersIntegrityReport& report) const
{
    QList<GuardFinding> findings;
    for (const SudoersThreatItem& threat : report.sudoersThreats) {
        const QString file = threat.filePath.section(QLatin1Char(':'), 0, 0);
        GuardFinding finding = GuardMarkers::newFinding(
            GuardSentence::withValues(GuardPhraseKind::titleSudoersViolation, {threat.issueType}), QUrl::fromLocalFile(file),
            std::nullopt, FindingCategory::sudoersIntegrityViolation, threat.severity);
        finding.evidence = GuardMarkers::evidence(
            QStringLiteral("sudoers_") + GuardMarkers::markerHash(threat.filePath),
            CodeSigningReport::unsignedDefault(), QStringLiteral("SUDOERS_INTEGRITY_VIOLATION"),
            QStringLiteral("SudoersIntegrityAuditor"), {threat.details});
        // One rule line or one problem of the file, never the whole file.
        finding.allowlistKey = GuardMarkers::itemAllowlistKey(
            finding.targetURL, threat.issueType.polish() + QLatin1Char(':') + threat.details.polish());
        findings.append(finding);
    }
    for (const PrivilegedHelperItem& helper : report.privilegedHelpers) {
        if (!helper.isSuspicious)
            continue;
        GuardFinding finding =
            GuardMarkers::newFinding(GuardSentence::of(GuardPhraseKind::titleRootDaemon, {helper.name}), helper.url,
                                     helper.url, FindingCategory::privilegedHelperAbuse, helper.severity);
        finding.evidence =
            GuardMarkers::evidence(helper.codeSigning.cdHash.value_or(QStringLiteral("helper_") +
                                                                      GuardMarkers::markerHash(helper.name)),
                                   helper.codeSigning, QStringLiteral("PRIVILEGED_HELPER_ANOMALY"),
                                   QStringLiteral("SudoersIntegrityAuditor"), helper.reasons,
                                   GuardMarkers::entrySize(m_paths.map(helper.url.toLocalFile())));
        findings.append(finding);
    }
    return findings;
}

} // namespace zelvix
