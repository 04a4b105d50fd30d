#pragma once

#include "CodeSigningReport.h"
#include "GuardKindNames.h"
#include "GuardQmlValues.h"
#include "ThreatSeverity.h"

#include <QDateTime>
#include <QVariantMap>

#include <optional>

// How the Guard records' fields are written for QML, shared by the record converters.
namespace zelvix::GuardQmlValues {

/// What follows a field's name for its Polish name ("severityLabel").
inline const QString labelSuffix = QStringLiteral("Label");

/// ISO 8601 in UTC, whole seconds.
inline QString dateText(const QDateTime& date)
{
    return date.toUTC().toString(Qt::ISODate);
}

/// The value under `key` when there is one; nothing otherwise.
inline void insertOptional(QVariantMap& map, const QString& key, const std::optional<QString>& value)
{
    if (value)
        map.insert(key, *value);
}

/// "severity" as its case name and "severityLabel" as its Polish name.
inline void insertSeverity(QVariantMap& map, ThreatSeverity severity)
{
    map.insert(QStringLiteral("severity"), ThreatSeverities::rawValue(severity));
    map.insert(QStringLiteral("severity") + labelSuffix, GuardKindNames::of(severity));
}

/// A signature report with its Polish status name and whether the status is trusted.
inline QVariantMap signingOf(const CodeSigningReport& report)
{
    QVariantMap map = mapOf(report.toJson());
    map.insert(QStringLiteral("status") + labelSuffix, GuardKindNames::of(report.status));
    map.insert(QStringLiteral("isTrusted"), CodeSignStatuses::isTrusted(report.status));
    return map;
}

} // namespace zelvix::GuardQmlValues
