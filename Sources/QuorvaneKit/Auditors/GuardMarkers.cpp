#include "GuardMarkers.h"

#include "NativePath.h"

#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QRandomGenerator>

#include <sys/stat.h>

namespace zelvix::GuardMarkers {

QString markerHash(const QString& text)
{
    static const size_t seed = size_t(QRandomGenerator::system()->generate64());
    const auto value = static_cast<qint64>(static_cast<quint64>(qHash(QStringView(text), seed)));
    return QString::number(value);
}

GuardFinding newFinding(const GuardSentence& title, const QUrl& target, const std::optional<QUrl>& executable,
                        FindingCategory category, ThreatSeverity severity)
{
    GuardFinding finding;
    finding.id = QUuid::createUuid();
    finding.title = title;
    finding.targetURL = target;
    finding.executableURL = executable;
    finding.category = category;
    finding.severity = severity;
    finding.detectedAt = QDateTime::currentDateTimeUtc();
    return finding;
}

ThreatEvidence evidence(const QString& sha256, const CodeSigningReport& codeSigning, const QString& rule,
                        const QString& engine, const QList<GuardSentence>& matched, qint64 fileSize)
{
    ThreatEvidence evidence;
    evidence.sha256 = sha256;
    evidence.fileSize = fileSize;
    evidence.codeSigning = codeSigning;
    evidence.matchedRuleName = rule;
    evidence.detectionEngine = engine;
    evidence.matched = matched;
    return evidence;
}

qint64 entrySize(const QString& hostPath)
{
    struct stat info
    {
    };
    return ::lstat(QFile::encodeName(hostPath).constData(), &info) == 0 ? qint64(info.st_size) : 0;
}

QString itemAllowlistKey(const QUrl& file, const QString& item)
{
    const platform::NativePath path =
        platform::NativePath::fromLocalFileUrl(file).value_or(platform::NativePath::fromText(file.path()));
    return path.identifier() + QLatin1Char('#') + item;
}

} // namespace zelvix::GuardMarkers
