#pragma once

#include "CodeSignStatus.h"
#include "DashboardRecords.h"
#include "GuardJson.h"
#include "ThreatSeverity.h"

#include <QJSValue>
#include <QList>
#include <QUuid>
#include <QVariant>
#include <QVariantMap>

#include <optional>

/// How the hub's record readers take the fields of the controller's published maps
/// (`GuardQmlValues`): a missing field reads as its type's empty value, an absent optional
/// text as nothing.
namespace zelvix::PrivacyHubRecordFields {

inline QString text(const QVariantMap& map, const char* key)
{
    return map.value(QLatin1String(key)).toString();
}

inline std::optional<QString> optionalText(const QVariantMap& map, const char* key)
{
    const QVariant value = map.value(QLatin1String(key));
    if (!value.isValid() || value.isNull())
        return std::nullopt;
    return value.toString();
}

inline bool flag(const QVariantMap& map, const char* key)
{
    return map.value(QLatin1String(key)).toBool();
}

inline qint64 number(const QVariantMap& map, const char* key)
{
    return map.value(QLatin1String(key)).toLongLong();
}

inline QStringList texts(const QVariantMap& map, const char* key)
{
    return map.value(QLatin1String(key)).toStringList();
}

inline QUuid uuid(const QVariantMap& map, const char* key)
{
    return GuardJson::parseUuid(text(map, key)).value_or(QUuid());
}

inline QVariantMap fieldsOf(const QVariant& value)
{
    return DashboardRecords::fields(value).value_or(QVariantMap());
}

/// The verdict of the signature report under `key`; an unknown one reads as unsigned.
inline CodeSignStatus signatureStatus(const QVariantMap& map, const char* key)
{
    return CodeSignStatuses::fromRawValue(text(fieldsOf(map.value(QLatin1String(key))), "status"))
        .value_or(CodeSignStatus::unsigned_);
}

/// The severity under "severity"; an unknown one reads as `info`.
inline ThreatSeverity severity(const QVariantMap& map)
{
    return ThreatSeverities::fromRawValue(text(map, "severity")).value_or(ThreatSeverity::info);
}

/// The case of `cases` whose name `caseName` gives the text under `key`.
template <typename Enum, typename Cases, typename CaseName>
std::optional<Enum> caseNamed(const QVariantMap& map, const char* key, const Cases& cases, CaseName caseName)
{
    const QString name = text(map, key);
    for (Enum value : cases) {
        if (caseName(value) == name)
            return value;
    }
    return std::nullopt;
}

/// Every element of `list` that is a map and that `read` turns into a record. QML hands
/// lists back either as lists or as script values.
template <typename Record, typename Read> QList<Record> each(const QVariant& list, Read read)
{
    const QVariant plain =
        list.metaType() == QMetaType::fromType<QJSValue>() ? list.value<QJSValue>().toVariant() : list;
    QList<Record> records;
    for (const QVariant& element : plain.toList()) {
        const std::optional<QVariantMap> map = DashboardRecords::fields(element);
        if (!map)
            continue;
        if (std::optional<Record> record = read(*map))
            records.append(std::move(*record));
    }
    return records;
}

} // namespace zelvix::PrivacyHubRecordFields
