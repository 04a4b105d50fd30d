#include "ConfigurationProfilesAuditor.h"

#include "AuditorSupport.h"
#include "GuardPhrase.h"
#include "PropertyList.h"
#include "ToolRunner.h"

#include <algorithm>

namespace zelvix {

namespace {

/// The payload rules, on the type lower-cased; the reason keeps the type as written.
void checkPayloadType(const QString& type, QList<GuardSentence>& reasons, ThreatSeverity& severity)
{
    const QString lower = type.toLower();
    const auto raise = [&severity](ThreatSeverity floor) { severity = std::max(severity, floor); };
    if (lower.contains(QLatin1String("security.root")) || lower.contains(QLatin1String("security.pkcs12"))) {
        reasons.append(GuardSentence::of(GuardPhraseKind::reasonProfileRootCertificate, {type}));
        raise(ThreatSeverity::critical);
    }
    if (lower.contains(QLatin1String("proxy"))) {
        reasons.append(GuardSentence::of(GuardPhraseKind::reasonProfileProxy, {type}));
        raise(ThreatSeverity::critical);
    }
    if (lower.contains(QLatin1String("dnssettings"))) {
        reasons.append(GuardSentence::of(GuardPhraseKind::reasonProfileDNS, {type}));
        raise(ThreatSeverity::high);
    }
    if (lower.contains(QLatin1String("contentfilter"))) {
        reasons.append(GuardSentence::of(GuardPhraseKind::reasonProfileContentFilter));
        raise(ThreatSeverity::medium);
    }
}

std::optional<QString> firstText(const platform::PropertyListDictionary& plist, const char* key,
                                 const char* fallback)
{
    if (auto text = plist.string(QString::fromLatin1(key)))
        return text;
    return plist.string(QString::fromLatin1(fallback));
}

/// The dictionaries of a list; absent when any element is something else.
std::optional<QList<platform::PropertyListDictionary>>
dictionaries(const std::optional<QList<platform::PropertyListValue>>& list)
{
    if (!list)
        return std::nullopt;
    QList<platform::PropertyListDictionary> result;
    for (const platform::PropertyListValue& value : *list) {
        auto dictionary = value.toDictionary();
        if (!dictionary)
            return std::nullopt;
        result.append(*dictionary);
    }
    return result;
}

} // namespace

ConfigurationProfilesAuditor& ConfigurationProfilesAuditor::shared()
{
    // Never destroyed: a Guard task on a pool thread may still be using it while the
    // process runs its exit handlers.
    static ConfigurationProfilesAuditor& auditor = *new ConfigurationProfilesAuditor;
    return auditor;
}

ConfigurationProfilesAuditor::ConfigurationProfilesAuditor()
    : ConfigurationProfilesAuditor(platform::HostPaths(), platform::ToolRunner::system())
{
}

ConfigurationProfilesAuditor::ConfigurationProfilesAuditor(platform::HostPaths paths,
                                                           platform::ToolRunner& runner)
    : m_paths(std::move(paths)), m_runner(runner)
{
}

ConfigurationProfilesReport ConfigurationProfilesAuditor::auditProfiles() const
{
    const QList<ConfigurationProfileItem> inventory = inspectInstalledProfiles();
    ConfigurationProfilesReport report;
    report.totalProfilesCount = inventory.size();
    for (const ConfigurationProfileItem& item : inventory) {
        for (const QString& type : item.payloadTypes) {
            report.isMDMEnrolled |= type.contains(QLatin1String("mdm"));
            report.hasRootCACertificates |= type.contains(QLatin1String("security.root")) ||
                                            type.contains(QLatin1String("security.pkcs12"));
            report.hasForcedProxy |= type.contains(QLatin1String("proxy"));
            report.hasManagedDNS |= type.contains(QLatin1String("dnsSettings"));
        }
        if (item.isSuspicious)
            report.suspiciousProfiles.append(item);
    }
    return report;
}

QList<ConfigurationProfileItem> ConfigurationProfilesAuditor::inspectInstalledProfiles() const
{
    QList<ConfigurationProfileItem> items;
    if (const auto entries = AuditorSupport::listVisibleEntries(m_paths, profilesFolder)) {
        for (const QString& entry : *entries) {
            const QString extension = AuditorSupport::lowerExtension(entry);
            if (extension != QLatin1String("mobileconfig") && extension != QLatin1String("plist"))
                continue;
            if (auto item = parseProfileFile(profilesFolder + QLatin1Char('/') + entry))
                items.append(*item);
        }
    }
    for (const ConfigurationProfileItem& item : queryProfilesViaCLI()) {
        const bool known =
            std::any_of(items.cbegin(), items.cend(), [&](const ConfigurationProfileItem& other) {
                return other.profileIdentifier == item.profileIdentifier;
            });
        if (!known)
            items.append(item);
    }
    return items;
}

std::optional<ConfigurationProfileItem>
ConfigurationProfilesAuditor::parseProfileFile(const QString& path) const
{
    const auto bytes = AuditorSupport::readWholeFile(m_paths, path);
    if (!bytes)
        return std::nullopt;
    const auto plist = platform::PropertyList::parseDictionary(*bytes);
    if (!plist)
        return std::nullopt;
    return evaluateProfileDictionary(*plist, path);
}

QList<ConfigurationProfileItem> ConfigurationProfilesAuditor::queryProfilesViaCLI() const
{
    QList<ConfigurationProfileItem> items;
    platform::ToolRequest request;
    request.executable = profilesTool;
    request.arguments = {QStringLiteral("show"), QStringLiteral("-output"), QStringLiteral("stdout-xml")};
    const platform::ToolResult result = m_runner.run(request);
    if (!result.launched || result.standardOutput.isEmpty())
        return items;
    const auto top = platform::PropertyList::parseDictionary(result.standardOutput);
    if (!top)
        return items;
    for (const char* level : {"_computerlevel", "_userlevel"}) {
        const auto profiles = dictionaries(top->array(QString::fromLatin1(level)));
        if (!profiles)
            continue;
        for (const platform::PropertyListDictionary& profile : *profiles)
            items.append(evaluateProfileDictionary(profile, std::nullopt));
    }
    return items;
}

ConfigurationProfileItem
ConfigurationProfilesAuditor::evaluateProfileDictionary(const platform::PropertyListDictionary& plist,
                                                        const std::optional<QString>& sourcePath)
{
    ConfigurationProfileItem item;
    item.profileIdentifier = firstText(plist, "PayloadIdentifier", "ProfileIdentifier")
                                 .value_or(QStringLiteral("unknown.profile"));
    item.id = item.profileIdentifier;
    item.profileName =
        firstText(plist, "PayloadDisplayName", "ProfileDisplayName").value_or(item.profileIdentifier);
    item.organization = firstText(plist, "PayloadOrganization", "ProfileOrganization");

    ThreatSeverity severity = ThreatSeverity::low;
    if (const auto payloads = dictionaries(plist.array(QStringLiteral("PayloadContent")))) {
        for (const platform::PropertyListDictionary& payload : *payloads) {
            if (const auto type = payload.string(QStringLiteral("PayloadType"))) {
                item.payloadTypes.append(*type);
                checkPayloadType(*type, item.suspiciousReasons, severity);
            }
        }
    } else if (const auto type = plist.string(QStringLiteral("PayloadType"))) {
        item.payloadTypes.append(*type);
        checkPayloadType(*type, item.suspiciousReasons, severity);
    }
    item.severity = severity;
    item.isSuspicious = !item.suspiciousReasons.isEmpty();
    item.rawMetadata.insert(QStringLiteral("path"), sourcePath.value_or(QStringLiteral("profiles_cli")));
    item.rawMetadata.insert(QStringLiteral("org"), item.organization.value_or(QStringLiteral("Brak")));
    return item;
}

} // namespace zelvix
