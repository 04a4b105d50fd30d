#include "GuardMarkers.h"

#include <QDateTime>
#include <QHash>
#include <QRandomGenerator>

namespace zelvix::GuardMarkers {

QString markerHash(const QString& text)
{
    static const size_t seed = size_t(QRandomGenerator::system()->generate64());
    const auto value = static_cast<qint64>(static_cast<quint64>(qHash(QStringView(text), seed)));
    return QString::number(value);
}

GuardFinding newFinding(const QString& title, const QUrl& target, const std::optional<QUrl>& executable,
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

} // namespace zelvix::GuardMarkers
