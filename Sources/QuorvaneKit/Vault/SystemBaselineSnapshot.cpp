#include "SystemBaselineSnapshot.h"

#include "GuardJson.h"
#include "GuardJsonObject.h"

#include <QJsonObject>

namespace zelvix {

platform::JsonValue SystemBaselineSnapshot::toJson() const
{
    platform::JsonArray itemValues;
    itemValues.reserve(size_t(items.size()));
    for (const PersistenceScanItem& item : items)
        itemValues.push_back(item.toJson());
    QMap<QString, QString> statuses;
    for (auto it = codeSigningStatuses.cbegin(); it != codeSigningStatuses.cend(); ++it)
        statuses.insert(it.key(), CodeSignStatuses::rawValue(it.value()));
    return platform::JsonObject{
        {QStringLiteral("id"), GuardJson::uuidText(id)},
        {QStringLiteral("createdAt"), platform::JsonWriter::date(createdAt)},
        {QStringLiteral("hostName"), hostName},
        {QStringLiteral("osVersion"), osVersion},
        {QStringLiteral("items"), std::move(itemValues)},
        {QStringLiteral("fileHashes"), GuardJson::stringMap(fileHashes)},
        {QStringLiteral("codeSigningStatuses"), GuardJson::stringMap(statuses)},
    };
}

SystemBaselineSnapshot SystemBaselineSnapshot::fromJson(const QJsonValue& json,
                                                        const GuardDecodingContext& context)
{
    const GuardJsonObject o(json, context);
    const QString hashesKey = QStringLiteral("fileHashes");
    const QString statusesKey = QStringLiteral("codeSigningStatuses");
    QMap<QString, CodeSignStatus> statuses;
    const GuardDecodingContext statusesAt = o.member(statusesKey);
    const QMap<QString, QString> rawStatuses = GuardJson::readStringMap(o.required(statusesKey), statusesAt);
    for (auto it = rawStatuses.cbegin(); it != rawStatuses.cend(); ++it)
        statuses.insert(it.key(), GuardJson::readEnum(QJsonValue(it.value()), statusesAt.member(it.key()),
                                                      "CodeSignStatus", &CodeSignStatuses::fromRawValue));
    return SystemBaselineSnapshot{
        .id = o.uuid(QStringLiteral("id")),
        .createdAt = o.date(QStringLiteral("createdAt")),
        .hostName = o.string(QStringLiteral("hostName")),
        .osVersion = o.string(QStringLiteral("osVersion")),
        .items = o.records<PersistenceScanItem>(QStringLiteral("items")),
        .fileHashes = GuardJson::readStringMap(o.required(hashesKey), o.member(hashesKey)),
        .codeSigningStatuses = statuses,
    };
}

QByteArray SystemBaselineSnapshot::fileContents() const
{
    return GuardJson::encode(*this);
}

SystemBaselineSnapshot SystemBaselineSnapshot::fromFile(const QByteArray& contents)
{
    return GuardJson::decode<SystemBaselineSnapshot>(contents);
}

} // namespace zelvix
