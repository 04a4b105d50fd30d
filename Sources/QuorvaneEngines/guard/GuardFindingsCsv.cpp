#include "guard/GuardFindingsCsv.h"

#include "GuardJson.h"
#include "guard-texts/GuardKindNames.h"
#include "texts/Text.h"

namespace zelvix::GuardFindingsCsv {
namespace {

QString field(const QString& value)
{
    QString cell = value;
    // Titles, paths and engine names come from file names an attacker chooses; a spreadsheet
    // would run such a cell as a formula.
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    if (!cell.isEmpty() && formulaStarts.contains(cell.front()))
        cell.prepend(QLatin1Char('\''));
    cell.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + cell + QLatin1Char('"');
}

} // namespace

QString header()
{
    return t("guardFindingsCsvHeader"_key);
}

QString fileName(const QDateTime& now)
{
    return t("guardFindingsCsvFileName"_key, QString::number(now.toSecsSinceEpoch()));
}

QByteArray text(const QList<GuardFinding>& findings)
{
    QString csv = header() + QLatin1Char('\n');
    for (const GuardFinding& finding : findings) {
        const QStringList fields{
            GuardJson::uuidText(finding.id),
            // The kit's Polish title, as the export has always carried it.
            finding.title.polish(),
            GuardKindNames::of(finding.category),
            GuardKindNames::of(finding.severity),
            finding.targetURL.path(),
            finding.evidence.sha256,
            finding.evidence.detectionEngine,
            finding.detectedAt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
        };
        QStringList cells;
        for (const QString& value : fields)
            cells.append(field(value));
        csv += cells.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return csv.toUtf8();
}

} // namespace zelvix::GuardFindingsCsv
