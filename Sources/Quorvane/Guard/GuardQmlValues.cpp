/*
 * Converts the Guard records into maps that QML reads by key, in one of two ways. Some records are
 * written to JSON, read back as a map and then corrected, with case names, display names and
 * computed flags inserted over or beside what the JSON gave. The others are written out field by
 * field. In the first way the order matters: mapOf() must come first, since a later insert
 * replaces the value under the same key.
 */
#include "GuardQmlValues.h"
#include "GuardKindNames.h"
#include "GuardQmlValueFields.h"

#include "GuardJson.h"
#include "JsonWriter.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace zelvix::GuardQmlValues {
namespace {
// The enumeration's number is the index into the list, so the names must stay in the enumeration's
// order, counted from zero: 2 gives "timeWait". A number past the end gives an empty text instead
// of failing, so a case added without its name shows up as a blank.
QString caseName(NetworkSocketState state)
{
    static const QStringList names{"listen", "established", "timeWait", "closeWait", "other"};
    return names.value(int(state));
}

// Tests for one case only: whatever is not tcp is reported as "udp".
QString caseName(NetworkSocketProtocol protocol)
{
    return protocol == NetworkSocketProtocol::tcp ? QStringLiteral("tcp") : QStringLiteral("udp");
}

QString caseName(NetworkFirewallVerdict verdict)
{
    static const QStringList names{"trustedSystem", "trustedDeveloper", "untrustedAlert", "suspiciousThreat"};
    return names.value(int(verdict));
}

// Indexed by number like the socket states: 0 to 5 have names, and 6 would give an empty text.
QString caseName(DylibThreatCategory category)
{
    static const QStringList names{"envInsertLaunchItem", "envInsertAppBundle", "loadedFromTemporaryDir",
                                   "loadedUnsignedDylib", "reexportProxy",      "rpathHijackCandidate"};
    return names.value(int(category));
}

} // namespace

// Writes the record's JSON out as bytes and parses them with Qt, which yields nested maps and
// lists ready for QML. If the bytes don't parse, or their top level is not an object, the result
// is an empty map, and the callers' inserts then make up its whole content.
QVariantMap mapOf(const platform::JsonValue& json)
{
    return QJsonDocument::fromJson(platform::JsonWriter::write(json)).object().toVariantMap();
}

// Also the source for the reverse lookup below, so a changed name changes both directions at once.
// The order must follow the enumeration, from "camera" at 0 to "calendar" at 7.
QString caseName(TCCPermissionCategory category)
{
    static const QStringList names{"camera",         "microphone",      "screenCapture", "accessibility",
                                   "fullDiskAccess", "inputMonitoring", "addressBook",   "calendar"};
    return names.value(int(category));
}

// Tries each category's name in turn rather than keeping a second table. The match is exact:
// "camera" finds its category, while "Camera" gives nullopt, which the caller has to handle.
std::optional<TCCPermissionCategory> tccCategoryFromCaseName(const QString& name)
{
    for (TCCPermissionCategory category : TCCPermissionCategories::allCases) {
        if (caseName(category) == name)
            return category;
    }
    return std::nullopt;
}

// Dates are written in ISO 8601 form. The allowlist key and the active state come from
// GuardFindings, so QML need not repeat those rules.
QVariantMap of(const GuardFinding& finding)
{
    QVariantMap map = mapOf(finding.toJson(platform::JsonDateForm::iso8601));
    map.insert(QStringLiteral("allowlistKey"), GuardFindings::allowlistKeyOf(finding));
    map.insert(QStringLiteral("isQuarantinable"), finding.isQuarantinable);
    map.insert(QStringLiteral("isActive"), GuardFindings::isActive(finding));
    return map;
}

// Replaces two values the JSON may already hold: the service becomes its case name, and the
// signature becomes the fuller map with the status label and the trusted flag.
QVariantMap of(const TCCPermissionEntry& entry)
{
    QVariantMap map = mapOf(entry.toJson());
    map.insert(QStringLiteral("service"), caseName(entry.service));
    map.insert(QStringLiteral("service") + labelSuffix, GuardKindNames::of(entry.service));
    map.insert(QStringLiteral("codeSigning"), signingOf(entry.codeSigning));
    return map;
}

// Written by hand, but with the same service case names and labels as the permission entries, so
// QML can match the two.
QVariantMap of(const DormantPermissionsReport& report)
{
    QVariantList items;
    for (const DormantPermissionItem& item : report.dormantItems) {
        QVariantMap map{
            {QStringLiteral("id"), item.id},
            {QStringLiteral("clientIdentifier"), item.clientIdentifier},
            {QStringLiteral("appName"), item.appName},
            {QStringLiteral("service"), caseName(item.service)},
            {QStringLiteral("service") + labelSuffix, GuardKindNames::of(item.service)},
            {QStringLiteral("daysSinceLastUse"), item.daysSinceLastUse},
            {QStringLiteral("recommendation"), item.recommendation},
        };
        insertOptional(map, QStringLiteral("appPath"), item.appPath);
        // No key when the last use is unknown, so QML must test for it before showing a date.
        if (item.lastUsedDate)
            map.insert(QStringLiteral("lastUsedDate"), dateText(*item.lastUsedDate));
        insertSeverity(map, item.severity);
        items.append(map);
    }
    return {
        {QStringLiteral("dormantItems"), items},
        {QStringLiteral("totalAuditedEntries"), report.totalAuditedEntries},
        {QStringLiteral("hasHighRiskDormantPermissions"), report.hasHighRiskDormantPermissions()},
    };
}

// Protocol, state and verdict are treated alike: the case name replaces the JSON's value, and the
// raw value moves to the label key. The signing status differs: its value stays as the JSON wrote
// it and only a label is added.
QVariantMap of(const NetworkConnectionItem& item)
{
    QVariantMap map = mapOf(item.toJson());
    map.insert(QStringLiteral("protocolType"), caseName(item.protocolType));
    map.insert(QStringLiteral("protocolType") + labelSuffix,
               NetworkSocketProtocols::rawValue(item.protocolType));
    map.insert(QStringLiteral("state"), caseName(item.state));
    map.insert(QStringLiteral("state") + labelSuffix, NetworkSocketStates::rawValue(item.state));
    map.insert(QStringLiteral("codeSignStatus") + labelSuffix, GuardKindNames::of(item.codeSignStatus));
    map.insert(QStringLiteral("verdict"), caseName(item.verdict));
    map.insert(QStringLiteral("verdict") + labelSuffix, NetworkFirewallVerdicts::rawValue(item.verdict));
    return map;
}

// The device type keeps the value from the JSON; just its display name is added.
QVariantMap of(const PrivacyAccessEvent& event)
{
    QVariantMap map = mapOf(event.toJson(platform::JsonDateForm::iso8601));
    map.insert(QStringLiteral("deviceType") + labelSuffix, GuardKindNames::of(event.deviceType));
    return map;
}

QVariantMap of(const BrowserExtensionItem& item)
{
    QVariantMap map = mapOf(item.toJson());
    map.insert(QStringLiteral("browser") + labelSuffix, BrowserTypes::displayName(item.browser));
    return map;
}

// The process number serves as both "id" and "pid": process 412 has 412 under each. It identifies
// a node only within one snapshot, as the system may give the number to another process later.
QVariantMap of(const ProcessTreeNode& node)
{
    QVariantMap map{
        {QStringLiteral("id"), node.pid},
        {QStringLiteral("pid"), node.pid},
        {QStringLiteral("ppid"), node.ppid},
        {QStringLiteral("name"), node.name},
        {QStringLiteral("executablePath"), node.executablePath},
        {QStringLiteral("arguments"), node.arguments},
        {QStringLiteral("codeSignStatus"), CodeSignStatuses::rawValue(node.codeSignStatus)},
        {QStringLiteral("codeSignStatus") + labelSuffix, GuardKindNames::of(node.codeSignStatus)},
        {QStringLiteral("isSuspicious"), node.isSuspicious},
        {QStringLiteral("suspiciousReasons"), node.suspiciousReasons},
        {QStringLiteral("cpuUsage"), node.cpuUsage},
        {QStringLiteral("memoryMB"), node.memoryMB},
    };
    // The parent's number is always there, but its name only when the record has one.
    insertOptional(map, QStringLiteral("parentName"), node.parentName);
    return map;
}

// The JSON's item list and the record's are walked side by side to add severity labels, so
// position i must mean the same item in both; toJson() has to keep the order and skip nothing. The
// two counts are computed by the record.
QVariantMap of(const HardeningAuditReport& report)
{
    QVariantMap map = mapOf(report.toJson(platform::JsonDateForm::iso8601));
    QVariantList items = map.value(QStringLiteral("items")).toList();
    // Both lengths are tested, so with three items in the JSON and five in the record only indexes
    // 0 to 2 are visited. Without "items" in the JSON the loop doesn't run, and an empty list is
    // stored.
    for (qsizetype i = 0; i < items.size() && i < report.items.size(); ++i) {
        QVariantMap item = items[i].toMap();
        item.insert(QStringLiteral("severity") + labelSuffix, GuardKindNames::of(report.items[i].severity));
        // toMap() returned a copy, so the changed item has to be put back into the list.
        items[i] = item;
    }
    // The list is a copy too; without this insert the labels would be lost.
    map.insert(QStringLiteral("items"), items);
    map.insert(QStringLiteral("passedCount"), report.passedCount());
    map.insert(QStringLiteral("failedCount"), report.failedCount());
    return map;
}

// Same side by side walk as for the hardening report, with the same need for matching order. Here
// the record's item also supplies the category's case name and the extended signature map, both
// replacing what the JSON gave.
QVariantMap of(const DylibAuditResult& result)
{
    QVariantMap map = mapOf(result.toJson());
    QVariantList items = map.value(QStringLiteral("items")).toList();
    for (qsizetype i = 0; i < items.size() && i < result.items.size(); ++i) {
        const DylibAuditItem& source = result.items[i];
        QVariantMap item = items[i].toMap();
        item.insert(QStringLiteral("category"), caseName(source.category));
        item.insert(QStringLiteral("category") + labelSuffix, GuardKindNames::of(source.category));
        item.insert(QStringLiteral("severity") + labelSuffix, GuardKindNames::of(source.severity));
        item.insert(QStringLiteral("codeSigning"), signingOf(source.codeSigning));
        items[i] = item;
    }
    map.insert(QStringLiteral("items"), items);
    return map;
}

// Only suspicious profiles are listed, while the total is a separate field, so the total and the
// list's length may differ.
QVariantMap of(const ConfigurationProfilesReport& report)
{
    QVariantList profiles;
    for (const ConfigurationProfileItem& item : report.suspiciousProfiles) {
        QVariantMap metadata;
        // Copied entry by entry into a QVariantMap, which QML sees as an object with named values.
        // A profile without metadata still gets the key, holding an empty map.
        for (auto it = item.rawMetadata.cbegin(); it != item.rawMetadata.cend(); ++it)
            metadata.insert(it.key(), it.value());
        QVariantMap map{
            {QStringLiteral("id"), item.id},
            {QStringLiteral("profileIdentifier"), item.profileIdentifier},
            {QStringLiteral("profileName"), item.profileName},
            {QStringLiteral("payloadTypes"), item.payloadTypes},
            {QStringLiteral("isSigned"), item.isSigned},
            {QStringLiteral("isSuspicious"), item.isSuspicious},
            {QStringLiteral("suspiciousReasons"), item.suspiciousReasons},
            {QStringLiteral("rawMetadata"), metadata},
        };
        insertOptional(map, QStringLiteral("organization"), item.organization);
        insertSeverity(map, item.severity);
        profiles.append(map);
    }
    return {
        {QStringLiteral("totalProfilesCount"), report.totalProfilesCount},
        {QStringLiteral("suspiciousProfiles"), profiles},
        {QStringLiteral("isMDMEnrolled"), report.isMDMEnrolled},
        {QStringLiteral("hasRootCACertificates"), report.hasRootCACertificates},
        {QStringLiteral("hasForcedProxy"), report.hasForcedProxy},
        {QStringLiteral("hasManagedDNS"), report.hasManagedDNS},
    };
}

// The category's raw value is used as the key for comparing, with the display name in the label,
// unlike the connections above, whose raw values are the labels.
QVariantMap of(const NetworkIntegrityReport& report)
{
    QVariantList threats;
    for (const NetworkIntegrityThreat& threat : report.threats) {
        QVariantMap map{
            {QStringLiteral("id"), threat.id},
            {QStringLiteral("title"), threat.title},
            {QStringLiteral("details"), threat.details},
            {QStringLiteral("category"), FindingCategories::rawValue(threat.category)},
            {QStringLiteral("category") + labelSuffix, GuardKindNames::of(threat.category)},
            {QStringLiteral("canAutoRemediate"), threat.canAutoRemediate},
        };
        // Present only for threats that concern a certain domain or address.
        insertOptional(map, QStringLiteral("targetDomainOrIP"), threat.targetDomainOrIP);
        insertSeverity(map, threat.severity);
        threats.append(map);
    }
    return {
        {QStringLiteral("threats"), threats},
        {QStringLiteral("activeDNSServers"), report.activeDNSServers},
        {QStringLiteral("hostsFileClean"), report.hostsFileClean},
        {QStringLiteral("isARPSpoofed"), report.isARPSpoofed},
    };
}

// The device lists and the active flag are copied from the report, not derived from the alerts, so
// a device may be listed as connected while the alert list is empty.
QVariantMap of(const HardwareSpyReport& report)
{
    QVariantList alerts;
    for (const HardwareSpyAlert& alert : report.activeAlerts) {
        QVariantMap map{
            {QStringLiteral("id"), alert.id},
            {QStringLiteral("deviceType"), HardwareDeviceTypes::rawValue(alert.deviceType)},
            {QStringLiteral("deviceType") + labelSuffix, GuardKindNames::of(alert.deviceType)},
            {QStringLiteral("deviceName"), alert.deviceName},
            {QStringLiteral("isTrustedApp"), alert.isTrustedApp},
            {QStringLiteral("details"), alert.details},
        };
        if (alert.processPID)
            map.insert(QStringLiteral("processPID"), *alert.processPID);
        insertOptional(map, QStringLiteral("processName"), alert.processName);
        insertOptional(map, QStringLiteral("processPath"), alert.processPath);
        insertSeverity(map, alert.severity);
        alerts.append(map);
    }
    return {
        {QStringLiteral("activeAlerts"), alerts},
        {QStringLiteral("connectedCameras"), report.connectedCameras},
        {QStringLiteral("connectedMicrophones"), report.connectedMicrophones},
        {QStringLiteral("isAnyDeviceActive"), report.isAnyDeviceActive},
    };
}

// Category and severity stay as the JSON wrote them, and labels are added beside them, so QML
// compares the one and shows the other.
QVariantMap of(const RealTimeSecurityAlert& alert)
{
    QVariantMap map = mapOf(alert.toJson(platform::JsonDateForm::iso8601));
    map.insert(QStringLiteral("category") + labelSuffix, GuardKindNames::of(alert.category));
    map.insert(QStringLiteral("severity") + labelSuffix, GuardKindNames::of(alert.severity));
    return map;
}

} // namespace zelvix::GuardQmlValues
