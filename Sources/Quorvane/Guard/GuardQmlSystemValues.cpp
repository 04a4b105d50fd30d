/*
 * Converts the system audit records into maps that QML reads by key. Each converter writes its
 * fields out by hand, turns nested records into lists of maps, and returns a copy that no longer
 * follows the record. Enumerations with a display name take two keys, the plain one and one ending
 * in labelSuffix, and an optional field without a value gets no key at all. The shared helpers for
 * severity, signatures, dates and optional texts keep those fields in the same form across the
 * converters.
 */
#include "GuardQmlValueFields.h"
#include "GuardQmlValues.h"

#include "GuardJson.h"

// The system audits' records: download quarantine, ransomware, volumes, extensions, sudo
// rules and the protections.
namespace zelvix::GuardQmlValues {
namespace {

// Shared by the five named protections and the full list, so a feature has the same keys wherever
// QML meets it. Without a recommendation the key is missing and reads as undefined in QML, not as
// an empty text.
QVariantMap featureOf(const SystemSecurityFeatureStatus& feature)
{
    QVariantMap map{
        {QStringLiteral("id"), feature.id},
        {QStringLiteral("name"), feature.name},
        {QStringLiteral("isEnabled"), feature.isEnabled},
        {QStringLiteral("details"), feature.details},
        {QStringLiteral("isCritical"), feature.isCritical},
        {QStringLiteral("isAvailable"), feature.isAvailable},
        {QStringLiteral("evidence"), feature.evidence},
    };
    insertOptional(map, QStringLiteral("recommendation"), feature.recommendation);
    return map;
}

} // namespace

// The raw quarantine text is passed on beside the fields taken apart, and those fields are
// optional: an item may carry the raw text with no agent, origin or date, and QML has to test for
// each of them.
QVariantMap of(const QuarantineAuditItem& item)
{
    QVariantMap map{
        {QStringLiteral("id"), GuardJson::uuidText(item.id)},
        {QStringLiteral("url"), GuardJson::urlText(item.url)},
        {QStringLiteral("fileName"), item.fileName},
        {QStringLiteral("quarantineRawString"), item.quarantineRawString},
        {QStringLiteral("codeSigning"), signingOf(item.codeSigning)},
        {QStringLiteral("isSuspicious"), item.isSuspicious},
        {QStringLiteral("suspiciousReasons"), item.suspiciousReasons},
    };
    insertOptional(map, QStringLiteral("quarantineFlags"), item.quarantineFlags);
    // insertOptional() takes texts only, so the date is tested and unwrapped here. It leaves as
    // UTC text in whole seconds: 14:30:05.700 at two hours ahead of UTC becomes a time of
    // 12:30:05Z.
    if (item.downloadDate)
        map.insert(QStringLiteral("downloadDate"), dateText(*item.downloadDate));
    insertOptional(map, QStringLiteral("agentName"), item.agentName);
    insertOptional(map, QStringLiteral("eventUUID"), item.eventUUID);
    insertOptional(map, QStringLiteral("originURL"), item.originURL);
    insertOptional(map, QStringLiteral("dataURL"), item.dataURL);
    insertSeverity(map, item.severity);
    return map;
}

// Each threat becomes a map of its own inside the list; with no threats the key still holds an
// empty list, so QML can loop over it untested. The detected flag is worked out by the record at
// conversion time and stored as a plain value.
QVariantMap of(const RansomwareAuditResult& result)
{
    QVariantList threats;
    for (const RansomwareThreatItem& item : result.threats) {
        // "indicatorType" holds the case name for QML to compare with, and "indicatorTypeLabel"
        // the raw value for display.
        QVariantMap map{
            {QStringLiteral("id"), GuardJson::uuidText(item.id)},
            {QStringLiteral("url"), GuardJson::urlText(item.url)},
            {QStringLiteral("fileName"), item.fileName},
            {QStringLiteral("indicatorType"), RansomwareIndicatorTypes::caseName(item.indicatorType)},
            {QStringLiteral("indicatorType") + labelSuffix,
             RansomwareIndicatorTypes::rawValue(item.indicatorType)},
            {QStringLiteral("entropy"), item.entropy},
            {QStringLiteral("fileSize"), item.fileSize},
            {QStringLiteral("details"), item.details},
        };
        insertSeverity(map, item.severity);
        threats.append(map);
    }
    return {
        {QStringLiteral("threats"), threats},
        {QStringLiteral("scannedFilesCount"), result.scannedFilesCount},
        {QStringLiteral("highEntropyFilesCount"), result.highEntropyFilesCount},
        {QStringLiteral("isRansomwareDetected"), result.isRansomwareDetected()},
    };
}

// The volume's address appears both on the volume and on each threat, so a threat's map can be
// used apart from its volume. Severity is given per threat only; the volume has no overall one.
QVariantMap of(const USBVolumeScanResult& result)
{
    QVariantList threats;
    for (const USBThreatItem& item : result.threats) {
        QVariantMap map{
            {QStringLiteral("id"), GuardJson::uuidText(item.id)},
            {QStringLiteral("volumeURL"), GuardJson::urlText(item.volumeURL)},
            {QStringLiteral("fileURL"), GuardJson::urlText(item.fileURL)},
            {QStringLiteral("fileName"), item.fileName},
            {QStringLiteral("threatType"), USBThreatTypes::caseName(item.threatType)},
            {QStringLiteral("threatType") + labelSuffix, USBThreatTypes::rawValue(item.threatType)},
            {QStringLiteral("description"), item.description},
        };
        insertSeverity(map, item.severity);
        threats.append(map);
    }
    return {
        {QStringLiteral("id"), GuardJson::uuidText(result.id)},
        {QStringLiteral("volumeURL"), GuardJson::urlText(result.volumeURL)},
        {QStringLiteral("volumeName"), result.volumeName},
        {QStringLiteral("isRemovable"), result.isRemovable},
        {QStringLiteral("isDMG"), result.isDMG},
        {QStringLiteral("scannedFilesCount"), result.scannedFilesCount},
        {QStringLiteral("threats"), threats},
    };
}

// The item's id is written as it stands, unlike the audits above, which turn theirs into text with
// uuidText(). The suspicious count comes from the record's own method, while the two totals are
// stored fields, so they need not match the length of the list.
QVariantMap of(const SystemExtensionsAuditReport& report)
{
    QVariantList items;
    for (const SystemExtensionItem& item : report.items) {
        QVariantMap map{
            {QStringLiteral("id"), item.id},
            {QStringLiteral("bundleIdentifier"), item.bundleIdentifier},
            {QStringLiteral("name"), item.name},
            {QStringLiteral("bundleURL"), GuardJson::urlText(item.bundleURL)},
            {QStringLiteral("kind"), SystemExtensionKinds::caseName(item.kind)},
            {QStringLiteral("kind") + labelSuffix, SystemExtensionKinds::rawValue(item.kind)},
            {QStringLiteral("isParentAppMissing"), item.isParentAppMissing},
            {QStringLiteral("codeSigning"), signingOf(item.codeSigning)},
            {QStringLiteral("isSuspicious"), item.isSuspicious},
            {QStringLiteral("suspiciousReasons"), item.suspiciousReasons},
        };
        // Left out when no parent app path is known; isParentAppMissing is a separate field and is
        // present either way.
        insertOptional(map, QStringLiteral("parentAppPath"), item.parentAppPath);
        insertSeverity(map, item.severity);
        items.append(map);
    }
    return {
        {QStringLiteral("items"), items},
        {QStringLiteral("totalKextsCount"), report.totalKextsCount},
        {QStringLiteral("totalSystemExtensionsCount"), report.totalSystemExtensionsCount},
        {QStringLiteral("suspiciousCount"), report.suspiciousCount()},
    };
}

// Two unrelated lists share one report: rule threats, identified by a UUID turned into text, and
// privileged helpers, whose id is written as it stands. Only the helpers carry a signature. The
// helpers' reasons are under "reasons", not "suspiciousReasons" as in the other audits, so QML
// code can't be shared between them blindly.
QVariantMap of(const SudoersIntegrityReport& report)
{
    QVariantList threats;
    for (const SudoersThreatItem& item : report.sudoersThreats) {
        QVariantMap map{
            {QStringLiteral("id"), GuardJson::uuidText(item.id)},
            {QStringLiteral("filePath"), item.filePath},
            {QStringLiteral("issueType"), item.issueType},
            {QStringLiteral("details"), item.details},
        };
        insertSeverity(map, item.severity);
        threats.append(map);
    }
    QVariantList helpers;
    for (const PrivilegedHelperItem& item : report.privilegedHelpers) {
        QVariantMap map{
            {QStringLiteral("id"), item.id},
            {QStringLiteral("name"), item.name},
            {QStringLiteral("url"), GuardJson::urlText(item.url)},
            {QStringLiteral("codeSigning"), signingOf(item.codeSigning)},
            {QStringLiteral("isSuspicious"), item.isSuspicious},
            {QStringLiteral("reasons"), item.reasons},
        };
        insertSeverity(map, item.severity);
        helpers.append(map);
    }
    return {
        {QStringLiteral("sudoersThreats"), threats},
        {QStringLiteral("privilegedHelpers"), helpers},
        {QStringLiteral("isCompliant"), report.isCompliant()},
    };
}

// Gives each protection under its own key, for QML that wants one of them, and the record's
// allFeatures() as a list in that method's order, for QML that shows them in a row. The maps are
// separate copies made by the same helper. A protection added to the record reaches the list
// through allFeatures(), but needs its own line below to get a key.
QVariantMap of(const SystemIntegrityReport& report)
{
    QVariantList features;
    for (const SystemSecurityFeatureStatus& feature : report.allFeatures())
        features.append(featureOf(feature));
    return {
        {QStringLiteral("sipStatus"), featureOf(report.sipStatus)},
        {QStringLiteral("gatekeeperStatus"), featureOf(report.gatekeeperStatus)},
        {QStringLiteral("fileVaultStatus"), featureOf(report.fileVaultStatus)},
        {QStringLiteral("firewallStatus"), featureOf(report.firewallStatus)},
        {QStringLiteral("stealthModeStatus"), featureOf(report.stealthModeStatus)},
        {QStringLiteral("overallScore"), report.overallScore},
        {QStringLiteral("securityGrade"), report.securityGrade},
        {QStringLiteral("allFeatures"), features},
        {QStringLiteral("hasCriticalWeakness"), report.hasCriticalWeakness()},
    };
}

} // namespace zelvix::GuardQmlValues
