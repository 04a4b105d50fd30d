#include "PersistenceScanItem.h"

#include "GuardHasher.h"
#include "GuardJsonObject.h"

namespace zelvix {

platform::JsonValue PersistenceScanItem::toJson() const
{
    platform::JsonObject object{
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("category"), FindingCategories::rawValue(category)},
    };
    if (configurationURL)
        object.emplace_back(QStringLiteral("configurationURL"), GuardJson::urlText(*configurationURL));
    if (executableURL)
        object.emplace_back(QStringLiteral("executableURL"), GuardJson::urlText(*executableURL));
    if (label)
        object.emplace_back(QStringLiteral("label"), *label);
    object.emplace_back(QStringLiteral("arguments"), GuardJson::stringArray(arguments));
    object.emplace_back(QStringLiteral("runAtLoad"), runAtLoad);
    object.emplace_back(QStringLiteral("isOrphaned"), isOrphaned);
    object.emplace_back(QStringLiteral("suspiciousReasons"), GuardJson::stringArray(suspiciousReasons));
    object.emplace_back(QStringLiteral("rawMetadata"), GuardJson::stringMap(rawMetadata));
    return object;
}

PersistenceScanItem PersistenceScanItem::fromJson(const QJsonValue& json, const GuardDecodingContext& context)
{
    const GuardJsonObject o(json, context);
    const QString metadataKey = QStringLiteral("rawMetadata");
    return PersistenceScanItem{
        .id = o.string(QStringLiteral("id")),
        .name = o.string(QStringLiteral("name")),
        .category =
            o.enumeration(QStringLiteral("category"), "FindingCategory", &FindingCategories::fromRawValue),
        .configurationURL = o.optionalUrl(QStringLiteral("configurationURL")),
        .executableURL = o.optionalUrl(QStringLiteral("executableURL")),
        .label = o.optionalString(QStringLiteral("label")),
        .arguments = o.stringArray(QStringLiteral("arguments")),
        .runAtLoad = o.boolean(QStringLiteral("runAtLoad")),
        .isOrphaned = o.boolean(QStringLiteral("isOrphaned")),
        .suspiciousReasons = o.stringArray(QStringLiteral("suspiciousReasons")),
        .rawMetadata = GuardJson::readStringMap(o.required(metadataKey), o.member(metadataKey)),
    };
}

size_t qHash(const PersistenceScanItem& item, size_t seed) noexcept
{
    return GuardHasher(seed)
        .add(item.id)
        .add(item.name)
        .add(item.category)
        .add(item.configurationURL)
        .add(item.executableURL)
        .add(item.label)
        .add(item.arguments)
        .add(item.runAtLoad)
        .add(item.isOrphaned)
        .add(item.suspiciousReasons)
        .add(item.rawMetadata)
        .result();
}

} // namespace zelvix
