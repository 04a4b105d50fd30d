/*
 * Translates between Guard records and the values QML holds, in both directions. Reading first
 * unwraps a JavaScript value with plain, then either hands the map to the record's own fromJson
 * through decoded or rebuilds the record key by key. Writing starts from the record's toJson, and
 * for sessions and diff reports sets further entries on top; progress is written by hand. No state
 * is kept between calls, and a value of the wrong shape gives nothing, an empty list, a zero count
 * or a default record.
 */
#include "GuardScreenValues.h"

#include "GuardModelDecodingError.h"
#include "GuardQmlValues.h"
#include "JsonWriter.h"
#include "ScanPhase.h"

#include <QJSValue>
#include <QJsonDocument>
#include <QJsonObject>

namespace zelvix::GuardScreenValues {
namespace {

// Has to match the date form that sessionValue and shieldStatusValue write, or their maps would
// not read back.
const GuardDecodingContext kIsoDates{QString(), platform::JsonDateForm::iso8601};

/// Decodes with `decode`, or nothing when the value is no object of that record.
template <typename Record, typename Decode>
std::optional<Record> decoded(const QVariant& value, Decode decode)
{
    const QVariant map = plain(value);
    // The type must be exactly QVariantMap, so an undefined value, a text or a list ends here and
    // never reaches the decoder.
    if (map.metaType() != QMetaType::fromType<QVariantMap>())
        return std::nullopt;
    // Only the decoding error turns into an empty result; any other exception goes on to the
    // caller.
    try {
        return decode(QJsonValue::fromVariant(map));
    } catch (const GuardModelDecodingError&) {
        return std::nullopt;
    }
}

/// The flags a finding's map carries beside its coded fields.
void readUncodedFields(const QVariantMap& map, GuardFinding& finding)
{
    // A missing key gives an empty text here and false below, so a map without these entries still
    // makes a finding.
    finding.allowlistKey = map.value(QStringLiteral("allowlistKey")).toString();
    finding.isQuarantinable = map.value(QStringLiteral("isQuarantinable")).toBool();
}

// Elements that do not decode are skipped, so the result can be shorter than the list and its
// positions need not match.
QList<PersistenceScanItem> persistenceItems(const QVariant& list)
{
    QList<PersistenceScanItem> items;
    for (const QVariant& element : plain(list).toList()) {
        if (auto item = decoded<PersistenceScanItem>(
                element, [](const QJsonValue& json) { return PersistenceScanItem::fromJson(json); }))
            items.append(*item);
    }
    return items;
}

} // namespace

// Values from QML may arrive wrapped in a QJSValue, whose metatype would fail the map and list
// tests in this file. Code that reads a nested value calls this again, since an inner value can be
// wrapped too.
QVariant plain(const QVariant& value)
{
    if (value.metaType() == QMetaType::fromType<QJSValue>())
        return value.value<QJSValue>().toVariant();
    return value;
}

std::optional<GuardFinding> finding(const QVariant& value)
{
    auto made = decoded<GuardFinding>(
        value, [](const QJsonValue& json) { return GuardFinding::fromJson(json, kIsoDates); });
    // The flags are set after decoding because fromJson does not supply them; they come from the
    // same map.
    if (made)
        readUncodedFields(plain(value).toMap(), *made);
    return made;
}

std::optional<ScanSession> session(const QVariant& value)
{
    auto made = decoded<ScanSession>(
        value, [](const QJsonValue& json) { return ScanSession::fromJson(json, kIsoDates); });
    if (!made)
        return made;
    const QVariantList findings = plain(plain(value).toMap().value(QStringLiteral("findings"))).toList();
    // Pairs decoded findings with their maps by position, so it relies on fromJson keeping the
    // list's order and length. The second bound keeps the index inside the map's list should that
    // be the shorter one.
    for (qsizetype i = 0; i < made->findings.size() && i < findings.size(); ++i)
        readUncodedFields(plain(findings[i]).toMap(), made->findings[i]);
    return made;
}

// Never reports a failure: a value that does not decode yields a default-constructed status, which
// the caller cannot tell from a real one that is equal to it.
GuardShieldStatus shieldStatus(const QVariant& value)
{
    return decoded<GuardShieldStatus>(
               value, [](const QJsonValue& json) { return GuardShieldStatus::fromJson(json, kIsoDates); })
        .value_or(GuardShieldStatus());
}

ScanProgress progress(const QVariant& value)
{
    const QVariantMap map = plain(value).toMap();
    const auto phase = ScanPhases::fromRawValue(map.value(QStringLiteral("phase")).toString());
    // Without a known phase the other entries are ignored, so an empty map reads as idle.
    if (!phase)
        return ScanProgress::idle();
    return ScanProgress(*phase, map.value(QStringLiteral("currentItemName")).toString(),
                        map.value(QStringLiteral("scannedCount")).toLongLong(),
                        map.value(QStringLiteral("totalEstimated")).toLongLong(),
                        map.value(QStringLiteral("progressFraction")).toDouble());
}

std::optional<RealTimeSecurityAlert> alert(const QVariant& value)
{
    return decoded<RealTimeSecurityAlert>(
        value, [](const QJsonValue& json) { return RealTimeSecurityAlert::fromJson(json, kIsoDates); });
}

QList<RealTimeSecurityAlert> alerts(const QVariant& value)
{
    QList<RealTimeSecurityAlert> made;
    for (const QVariant& element : plain(value).toList()) {
        if (auto read = alert(element))
            made.append(*read);
    }
    return made;
}

std::optional<BaselineDiffReport> diffReport(const QVariant& value)
{
    const QVariant read = plain(value);
    if (read.metaType() != QMetaType::fromType<QVariantMap>())
        return std::nullopt;
    const QVariantMap map = read.toMap();
    BaselineDiffReport report;
    report.addedItems = persistenceItems(map.value(QStringLiteral("addedItems")));
    report.removedItems = persistenceItems(map.value(QStringLiteral("removedItems")));
    for (const QVariant& element : plain(map.value(QStringLiteral("modifiedItems"))).toList()) {
        const QVariantMap modified = plain(element).toMap();
        // Wrapping the single item in a list reuses the decoding above; an empty result means it
        // did not decode, and the whole entry is dropped. Three modified entries with one
        // unreadable currentItem leave two in the report.
        const QList<PersistenceScanItem> current =
            persistenceItems(QVariantList{modified.value(QStringLiteral("currentItem"))});
        if (current.isEmpty())
            continue;
        BaselineModifiedItem item;
        item.currentItem = current.first();
        item.changeDescription = modified.value(QStringLiteral("changeDescription")).toString();
        report.modifiedItems.append(item);
    }
    return report;
}

std::optional<SystemIntegrityReport> integrityReport(const QVariant& value)
{
    const QVariant read = plain(value);
    if (read.metaType() != QMetaType::fromType<QVariantMap>())
        return std::nullopt;
    const QVariantMap map = read.toMap();
    // A missing or malformed entry becomes an empty map here, which gives empty texts and false
    // flags instead of failing the whole report.
    const auto feature = [&](const char* key) {
        const QVariantMap status = plain(map.value(QString::fromLatin1(key))).toMap();
        SystemSecurityFeatureStatus made;
        made.id = status.value(QStringLiteral("id")).toString();
        made.name = status.value(QStringLiteral("name")).toString();
        made.isEnabled = status.value(QStringLiteral("isEnabled")).toBool();
        made.details = status.value(QStringLiteral("details")).toString();
        made.isCritical = status.value(QStringLiteral("isCritical")).toBool();
        // Absence counts as available, so only an explicit false marks the feature as unavailable.
        made.isAvailable = status.value(QStringLiteral("isAvailable"), true).toBool();
        made.evidence = status.value(QStringLiteral("evidence")).toString();
        return made;
    };
    SystemIntegrityReport report;
    report.sipStatus = feature("sipStatus");
    report.gatekeeperStatus = feature("gatekeeperStatus");
    report.fileVaultStatus = feature("fileVaultStatus");
    report.firewallStatus = feature("firewallStatus");
    report.stealthModeStatus = feature("stealthModeStatus");
    report.overallScore = map.value(QStringLiteral("overallScore")).toInt();
    report.securityGrade = map.value(QStringLiteral("securityGrade")).toString();
    return report;
}

// Keeps two cases apart: no baseline map gives nothing, while a map whose items are missing or
// empty gives 0.
std::optional<qsizetype> baselineItemCount(const QVariant& value)
{
    const QVariant read = plain(value);
    if (read.metaType() != QMetaType::fromType<QVariantMap>())
        return std::nullopt;
    return count(read.toMap().value(QStringLiteral("items")));
}

qsizetype count(const QVariant& value)
{
    const QVariant read = plain(value);
    // Tests for exactly QVariantList; a QStringList, for example, counts as 0 whatever its length.
    return read.metaType() == QMetaType::fromType<QVariantList>() ? read.toList().size() : 0;
}

QVariantMap sessionValue(const ScanSession& session)
{
    QVariantMap map = GuardQmlValues::mapOf(session.toJson(platform::JsonDateForm::iso8601));
    QVariantList findings;
    for (const GuardFinding& finding : session.findings)
        findings.append(GuardQmlValues::of(finding));
    // Replaces the findings that toJson wrote with the fuller maps, from which session reads
    // allowlistKey and isQuarantinable back.
    map.insert(QStringLiteral("findings"), findings);
    return map;
}

QVariantMap shieldStatusValue(const GuardShieldStatus& status)
{
    return GuardQmlValues::mapOf(status.toJson(platform::JsonDateForm::iso8601));
}

// The keys and the raw phase value must stay in step with progress, which reads this map back.
QVariantMap progressValue(const ScanProgress& progress)
{
    return {
        {QStringLiteral("phase"), ScanPhases::rawValue(progress.phase())},
        {QStringLiteral("currentItemName"), progress.currentItemName()},
        {QStringLiteral("scannedCount"), progress.scannedCount()},
        {QStringLiteral("totalEstimated"), progress.totalEstimated()},
        {QStringLiteral("progressFraction"), progress.progressFraction()},
    };
}

QVariantMap diffReportValue(const BaselineDiffReport& report)
{
    QVariantMap map = GuardQmlValues::mapOf(report.toJson());
    // Both entries are computed from the report for QML to read; diffReport ignores them when it
    // rebuilds the record.
    map.insert(QStringLiteral("hasChanges"), report.hasChanges());
    map.insert(QStringLiteral("summary"), report.summary());
    return map;
}

} // namespace zelvix::GuardScreenValues
