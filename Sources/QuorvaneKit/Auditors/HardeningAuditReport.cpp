#include "HardeningAuditReport.h"

#include "GuardHasher.h"
#include "GuardJsonObject.h"
#include "JsonWriter.h"

#include <QJsonObject>

namespace zelvix {

platform::JsonValue HardeningCheckItem::toJson() const
{
    return platform::JsonObject{
        {QStringLiteral("id"), id},
        {QStringLiteral("title"), title.polish()},
        {QStringLiteral("titleSentence"), title.toJson()},
        {QStringLiteral("category"), HardeningCategories::rawValue(category)},
        {QStringLiteral("isPassed"), isPassed},
        {QStringLiteral("statusDescription"), statusDescription.polish()},
        {QStringLiteral("statusSentence"), statusDescription.toJson()},
        {QStringLiteral("recommendation"), recommendation.polish()},
        {QStringLiteral("recommendationSentence"), recommendation.toJson()},
        {QStringLiteral("severity"), ThreatSeverities::rawValue(severity)},
        {QStringLiteral("weight"), qint64(weight)},
        {QStringLiteral("isAvailable"), isAvailable},
    };
}

HardeningCheckItem HardeningCheckItem::fromJson(const QJsonValue& json, const GuardDecodingContext& context)
{
    const GuardJsonObject o(json, context);
    return HardeningCheckItem{
        .id = o.string(QStringLiteral("id")),
        .title = GuardSentence::stored(o, QStringLiteral("titleSentence"), QStringLiteral("title")),
        .category = o.enumeration(QStringLiteral("category"), "HardeningCategory",
                                  &HardeningCategories::fromRawValue),
        .isPassed = o.boolean(QStringLiteral("isPassed")),
        .statusDescription =
            GuardSentence::stored(o, QStringLiteral("statusSentence"), QStringLiteral("statusDescription")),
        .recommendation = GuardSentence::stored(o, QStringLiteral("recommendationSentence"),
                                                QStringLiteral("recommendation")),
        .severity =
            o.enumeration(QStringLiteral("severity"), "ThreatSeverity", &ThreatSeverities::fromRawValue),
        .weight = o.int32(QStringLiteral("weight")),
        // Reports written before the field existed only held checks that ran.
        .isAvailable = !json.toObject().contains(QLatin1String("isAvailable")) ||
                       o.boolean(QStringLiteral("isAvailable")),
    };
}

size_t qHash(const HardeningCheckItem& item, size_t seed) noexcept
{
    return GuardHasher(seed)
        .add(item.id)
        .add(item.title.polish())
        .add(HardeningCategories::rawValue(item.category))
        .add(item.isPassed)
        .add(item.statusDescription.polish())
        .add(item.recommendation.polish())
        .add(item.severity)
        .add(qint64(item.weight))
        .add(item.isAvailable)
        .result();
}

platform::JsonValue HardeningAuditReport::toJson(platform::JsonDateForm dateForm) const
{
    platform::JsonArray list;
    for (const HardeningCheckItem& item : items)
        list.push_back(item.toJson());
    return platform::JsonObject{
        {QStringLiteral("timestamp"), platform::JsonWriter::date(timestamp, dateForm)},
        {QStringLiteral("score"), qint64(score)},
        {QStringLiteral("grade"), grade},
        {QStringLiteral("items"), list},
    };
}

HardeningAuditReport HardeningAuditReport::fromJson(const QJsonValue& json,
                                                    const GuardDecodingContext& context)
{
    const GuardJsonObject o(json, context);
    return HardeningAuditReport{
        .timestamp = o.date(QStringLiteral("timestamp")),
        .score = o.int32(QStringLiteral("score")),
        .grade = o.string(QStringLiteral("grade")),
        .items = o.records<HardeningCheckItem>(QStringLiteral("items")),
    };
}

} // namespace zelvix
