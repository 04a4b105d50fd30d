#include "ScanSession.h"

#include "GuardJsonObject.h"

namespace zelvix {

platform::JsonValue ScanSession::toJson(platform::JsonDateForm dateForm) const
{
    platform::JsonArray findingValues;
    findingValues.reserve(size_t(findings.size()));
    for (const GuardFinding& finding : findings)
        findingValues.push_back(finding.toJson(dateForm));
    return platform::JsonObject{
        {QStringLiteral("id"), GuardJson::uuidText(id)},
        {QStringLiteral("startedAt"), platform::JsonWriter::date(startedAt, dateForm)},
        {QStringLiteral("completedAt"), platform::JsonWriter::date(completedAt, dateForm)},
        {QStringLiteral("itemsScannedCount"), qint64(itemsScannedCount)},
        {QStringLiteral("findings"), std::move(findingValues)},
        {QStringLiteral("durationSeconds"), durationSeconds},
    };
}

ScanSession ScanSession::fromJson(const QJsonValue& json, const GuardDecodingContext& context)
{
    const GuardJsonObject o(json, context);
    return ScanSession{
        .id = o.uuid(QStringLiteral("id")),
        .startedAt = o.date(QStringLiteral("startedAt")),
        .completedAt = o.date(QStringLiteral("completedAt")),
        .itemsScannedCount = o.integer(QStringLiteral("itemsScannedCount")),
        .findings = o.records<GuardFinding>(QStringLiteral("findings")),
        .durationSeconds = o.number(QStringLiteral("durationSeconds")),
    };
}

} // namespace zelvix
