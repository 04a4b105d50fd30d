/*
 * Rebuilds typed audit records from the loosely typed maps and lists published for QML. Each
 * public reader first turns its argument into a map, or passes a bare list straight on, then reads
 * the scalar fields by key and sends nested lists through each with one of the converters above
 * it. A converter that returns no value drops its entry and the rest of the list goes on. The key
 * strings are the contract with the code that writes the maps: renaming one on a single side
 * breaks the reading without a compile error.
 */
#include "PrivacyHubSystemRecords.h"

#include "PrivacyHubRecordFields.h"

#include <QUrl>

namespace zelvix::PrivacyHubSystemRecords {
namespace {

using namespace PrivacyHubRecordFields;

std::optional<DylibAuditItem> dylibItem(const QVariantMap& map)
{
    // The category's Polish label is its coded form; its case name is QML's alone.
    const auto category = DylibThreatCategories::fromRawValue(text(map, "categoryLabel"));
    // Without a known category there is no value to store, so the entry is dropped rather than
    // filed under a wrong one.
    if (!category)
        return std::nullopt;
    DylibAuditItem item;
    item.id = uuid(map, "id");
    item.name = text(map, "name");
    item.dylibPath = text(map, "dylibPath");
    item.category = *category;
    item.severity = severity(map);
    // Only the signing status is restored here; anything else in codeSigning keeps its default.
    // The other converters with a signature do the same.
    item.codeSigning.status = signatureStatus(map, "codeSigning");
    item.isSuspicious = flag(map, "isSuspicious");
    item.details = text(map, "details");
    return item;
}

// Has no enumeration that must match a case, so it never rejects a map. The optional return type
// gives it the same shape as the converters that do.
std::optional<ConfigurationProfileItem> profileItem(const QVariantMap& map)
{
    ConfigurationProfileItem item;
    item.id = text(map, "id");
    item.profileIdentifier = text(map, "profileIdentifier");
    item.profileName = text(map, "profileName");
    // Read as optional so that a profile without an organisation stays distinct from one whose
    // text is merely empty.
    item.organization = optionalText(map, "organization");
    item.isSuspicious = flag(map, "isSuspicious");
    item.severity = severity(map);
    item.suspiciousReasons = texts(map, "suspiciousReasons");
    return item;
}

std::optional<QuarantineAuditItem> quarantineItem(const QVariantMap& map)
{
    QuarantineAuditItem item;
    item.id = uuid(map, "id");
    item.url = QUrl(text(map, "url"));
    item.fileName = text(map, "fileName");
    item.agentName = optionalText(map, "agentName");
    item.originURL = optionalText(map, "originURL");
    item.codeSigning.status = signatureStatus(map, "codeSigning");
    item.isSuspicious = flag(map, "isSuspicious");
    item.suspiciousReasons = texts(map, "suspiciousReasons");
    return item;
}

std::optional<RansomwareThreatItem> ransomwareThreat(const QVariantMap& map)
{
    // Matches the text against the case names of allCases, unlike the dylib category, which is
    // matched by its label. An unknown name drops the threat.
    const auto type = caseNamed<RansomwareIndicatorType>(
        map, "indicatorType", RansomwareIndicatorTypes::allCases, &RansomwareIndicatorTypes::caseName);
    if (!type)
        return std::nullopt;
    RansomwareThreatItem item;
    item.id = uuid(map, "id");
    item.fileName = text(map, "fileName");
    item.indicatorType = *type;
    item.details = text(map, "details");
    return item;
}

std::optional<SystemExtensionItem> extensionItem(const QVariantMap& map)
{
    // The kind travels as a case name too, and an extension whose kind is unknown is left out.
    const auto kind = caseNamed<SystemExtensionKind>(map, "kind", SystemExtensionKinds::allCases,
                                                     &SystemExtensionKinds::caseName);
    if (!kind)
        return std::nullopt;
    SystemExtensionItem item;
    item.id = text(map, "id");
    item.bundleIdentifier = text(map, "bundleIdentifier");
    item.name = text(map, "name");
    item.kind = *kind;
    item.codeSigning.status = signatureStatus(map, "codeSigning");
    item.isSuspicious = flag(map, "isSuspicious");
    item.suspiciousReasons = texts(map, "suspiciousReasons");
    return item;
}

std::optional<SudoersThreatItem> sudoersThreat(const QVariantMap& map)
{
    SudoersThreatItem item;
    item.id = uuid(map, "id");
    item.filePath = text(map, "filePath");
    item.issueType = text(map, "issueType");
    item.severity = severity(map);
    item.details = text(map, "details");
    return item;
}

// Helpers have a text id and a URL, while sudoers threats have a UUID and a plain file path, so
// the two converters are not interchangeable.
std::optional<PrivilegedHelperItem> privilegedHelper(const QVariantMap& map)
{
    PrivilegedHelperItem item;
    item.id = text(map, "id");
    item.name = text(map, "name");
    item.url = QUrl(text(map, "url"));
    item.codeSigning.status = signatureStatus(map, "codeSigning");
    item.isSuspicious = flag(map, "isSuspicious");
    item.severity = severity(map);
    item.reasons = texts(map, "reasons");
    return item;
}

} // namespace

std::optional<DylibAuditResult> dylibAuditResult(const QVariant& result)
{
    const std::optional<QVariantMap> map = DashboardRecords::fields(result);
    if (!map)
        return std::nullopt;
    DylibAuditResult r;
    r.items = each<DylibAuditItem>(map->value(QStringLiteral("items")), dylibItem);
    // Both counts come from the map and are not recounted from items. If one of three entries is
    // dropped for an unknown category, items holds two while suspiciousCount keeps its published
    // value.
    r.totalLoadedDylibsScanned = number(*map, "totalLoadedDylibsScanned");
    r.suspiciousCount = number(*map, "suspiciousCount");
    return r;
}

std::optional<ConfigurationProfilesReport> profilesReport(const QVariant& report)
{
    const std::optional<QVariantMap> map = DashboardRecords::fields(report);
    if (!map)
        return std::nullopt;
    ConfigurationProfilesReport r;
    r.totalProfilesCount = number(*map, "totalProfilesCount");
    r.suspiciousProfiles =
        each<ConfigurationProfileItem>(map->value(QStringLiteral("suspiciousProfiles")), profileItem);
    // The four flags are read on their own and do not depend on the suspicious list, which may be
    // empty while any of them is set.
    r.isMDMEnrolled = flag(*map, "isMDMEnrolled");
    r.hasRootCACertificates = flag(*map, "hasRootCACertificates");
    r.hasForcedProxy = flag(*map, "hasForcedProxy");
    r.hasManagedDNS = flag(*map, "hasManagedDNS");
    return r;
}

// The argument is the list itself, not a map around it. With no optional in the return type, the
// caller cannot tell a missing audit from an empty one.
QList<QuarantineAuditItem> quarantineAuditItems(const QVariant& list)
{
    return each<QuarantineAuditItem>(list, quarantineItem);
}

std::optional<RansomwareAuditResult> ransomwareAuditResult(const QVariant& result)
{
    const std::optional<QVariantMap> map = DashboardRecords::fields(result);
    if (!map)
        return std::nullopt;
    RansomwareAuditResult r;
    r.threats = each<RansomwareThreatItem>(map->value(QStringLiteral("threats")), ransomwareThreat);
    // The counts are converted to int here, so a published number has to fit that range.
    r.scannedFilesCount = int(number(*map, "scannedFilesCount"));
    r.highEntropyFilesCount = int(number(*map, "highEntropyFilesCount"));
    return r;
}

std::optional<SystemExtensionsAuditReport> systemExtensionsReport(const QVariant& report)
{
    const std::optional<QVariantMap> map = DashboardRecords::fields(report);
    if (!map)
        return std::nullopt;
    SystemExtensionsAuditReport r;
    r.items = each<SystemExtensionItem>(map->value(QStringLiteral("items")), extensionItem);
    r.totalKextsCount = int(number(*map, "totalKextsCount"));
    r.totalSystemExtensionsCount = int(number(*map, "totalSystemExtensionsCount"));
    return r;
}

std::optional<SudoersIntegrityReport> sudoersReport(const QVariant& report)
{
    const std::optional<QVariantMap> map = DashboardRecords::fields(report);
    if (!map)
        return std::nullopt;
    SudoersIntegrityReport r;
    // Threats and helpers stay in separate lists because the sudoers presenter shows helpers only
    // when there are no threats.
    r.sudoersThreats = each<SudoersThreatItem>(map->value(QStringLiteral("sudoersThreats")), sudoersThreat);
    r.privilegedHelpers =
        each<PrivilegedHelperItem>(map->value(QStringLiteral("privilegedHelpers")), privilegedHelper);
    return r;
}

} // namespace zelvix::PrivacyHubSystemRecords
