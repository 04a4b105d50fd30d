#include "SystemExtensionsAuditor.h"

#include "GuardMarkers.h"
#include "GuardPhrase.h"
#include "PropertyList.h"

namespace zelvix {

namespace {

struct BundleIdentity
{
    QString name;
    QString bundleIdentifier;
    std::optional<platform::PropertyListDictionary> infoPlist;
};

QString withoutExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.left(dot) : name;
}

BundleIdentity identityOf(const platform::HostPaths& paths, const QString& bundle)
{
    BundleIdentity identity;
    identity.name = bundle.section(QLatin1Char('/'), -1);
    identity.bundleIdentifier = withoutExtension(identity.name);
    if (const auto bytes =
            AuditorSupport::readWholeFile(paths, bundle + QStringLiteral("/Contents/Info.plist"))) {
        identity.infoPlist = platform::PropertyList::parseDictionary(*bytes);
        if (identity.infoPlist) {
            if (auto identifier = identity.infoPlist->string(QStringLiteral("CFBundleIdentifier")))
                identity.bundleIdentifier = *identifier;
        }
    }
    return identity;
}

SystemExtensionKind kindOf(const BundleIdentity& identity)
{
    if (!identity.infoPlist)
        return SystemExtensionKind::genericSystemExtension;
    const auto network = identity.infoPlist->dictionary(QStringLiteral("NetworkExtension"));
    if (network && !network->isEmpty())
        return SystemExtensionKind::networkExtension;
    if (identity.infoPlist->string(QStringLiteral("CFBundlePackageType")) == QStringLiteral("SYSX")) {
        if (identity.name.toLower().contains(QLatin1String("endpoint")) ||
            identity.bundleIdentifier.toLower().contains(QLatin1String("endpoint")))
            return SystemExtensionKind::endpointSecurity;
        if (identity.name.toLower().contains(QLatin1String("driver")))
            return SystemExtensionKind::driverExtension;
    }
    return SystemExtensionKind::genericSystemExtension;
}

SystemExtensionItem itemOf(const BundleIdentity& identity, const QString& bundle, SystemExtensionKind kind,
                           const CodeSigningReport& signature)
{
    SystemExtensionItem item;
    item.bundleIdentifier = identity.bundleIdentifier;
    item.id = identity.bundleIdentifier;
    item.name = identity.name;
    item.bundleURL = QUrl::fromLocalFile(bundle);
    item.kind = kind;
    item.codeSigning = signature;
    return item;
}

void flag(SystemExtensionItem& item, ThreatSeverity severity, const GuardSentence& reason)
{
    item.isSuspicious = true;
    item.severity = severity;
    item.suspiciousReasons.append(reason);
}

} // namespace

namespace SystemExtensionKinds {

QString rawValue(SystemExtensionKind kind)
{
    switch (kind) {
    case SystemExtensionKind::kernelExtension:
        return QStringLiteral("Rozszerzenie jądra (Legacy Kext)");
    case SystemExtensionKind::endpointSecurity:
        return QStringLiteral("Rozszerzenie bezpieczeństwa (Endpoint Security)");
    case SystemExtensionKind::networkExtension:
        return QStringLiteral("Rozszerzenie sieciowe (Network Extension / VPN)");
    case SystemExtensionKind::driverExtension:
        return QStringLiteral("Sterownik sprzętowy (DriverKit)");
    case SystemExtensionKind::genericSystemExtension:
        break;
    }
    return QStringLiteral("Rozszerzenie systemowe (System Extension)");
}

std::optional<SystemExtensionKind> fromRawValue(const QString& raw)
{
    for (SystemExtensionKind kind : allCases) {
        if (rawValue(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

QString caseName(SystemExtensionKind kind)
{
    switch (kind) {
    case SystemExtensionKind::kernelExtension:
        return QStringLiteral("kernelExtension");
    case SystemExtensionKind::endpointSecurity:
        return QStringLiteral("endpointSecurity");
    case SystemExtensionKind::networkExtension:
        return QStringLiteral("networkExtension");
    case SystemExtensionKind::driverExtension:
        return QStringLiteral("driverExtension");
    case SystemExtensionKind::genericSystemExtension:
        break;
    }
    return QStringLiteral("genericSystemExtension");
}

} // namespace SystemExtensionKinds

SystemExtensionsAuditor& SystemExtensionsAuditor::shared()
{
    static auto* auditor = new SystemExtensionsAuditor;
    return *auditor;
}

SystemExtensionsAuditor::SystemExtensionsAuditor()
    : SystemExtensionsAuditor(platform::HostPaths(), AuditorSupport::sharedValidator())
{
}

SystemExtensionsAuditor::SystemExtensionsAuditor(platform::HostPaths paths, SignatureLookup signatures)
    : m_paths(std::move(paths)), m_signatures(std::move(signatures))
{
}

QString SystemExtensionsAuditor::capitalized(const QString& text)
{
    QString result;
    result.reserve(text.size());
    bool wordStart = true;
    for (const QChar c : text) {
        if (c.isLetterOrNumber()) {
            result.append(wordStart ? c.toUpper() : c.toLower());
            wordStart = false;
        } else {
            result.append(c);
            wordStart = true;
        }
    }
    return result;
}

SystemExtensionsAuditReport SystemExtensionsAuditor::auditAllExtensions() const
{
    SystemExtensionsAuditReport report;
    if (const auto entries = AuditorSupport::listVisibleEntries(m_paths, kernelExtensionsFolder)) {
        for (const QString& entry : *entries) {
            if (AuditorSupport::lowerExtension(entry) != QLatin1String("kext"))
                continue;
            report.items.append(inspectKext(kernelExtensionsFolder + QLatin1Char('/') + entry));
            ++report.totalKextsCount;
        }
    }
    if (AuditorSupport::exists(m_paths, systemExtensionsFolder)) {
        platform::WalkOptions options;
        options.skipHidden = true;
        AuditorSupport::walkLogical(m_paths, systemExtensionsFolder, options,
                                    [&](const platform::FileEntry& entry, const QString& path) {
                                        if (AuditorSupport::lowerExtension(entry.name) ==
                                            QLatin1String("systemextension")) {
                                            report.items.append(inspectSystemExtension(path));
                                            ++report.totalSystemExtensionsCount;
                                        }
                                        return platform::WalkStep::proceed;
                                    });
    }
    return report;
}

SystemExtensionItem SystemExtensionsAuditor::inspectKext(const QString& path) const
{
    const BundleIdentity identity = identityOf(m_paths, path);
    SystemExtensionItem item =
        itemOf(identity, path, SystemExtensionKind::kernelExtension, m_signatures(path));
    switch (item.codeSigning.status) {
    case CodeSignStatus::invalidSignature:
        flag(item, ThreatSeverity::critical, GuardSentence::of(GuardPhraseKind::reasonKextBrokenSignature));
        break;
    case CodeSignStatus::unsigned_:
        flag(item, ThreatSeverity::critical, GuardSentence::of(GuardPhraseKind::reasonKextUnsigned));
        break;
    case CodeSignStatus::developerIDUnnotarized:
    case CodeSignStatus::adHoc:
    case CodeSignStatus::selfSigned:
        flag(item, ThreatSeverity::high,
             GuardSentence::of(GuardPhraseKind::reasonKextUntrustedCertificate,
                                {CodeSignStatuses::displayName(item.codeSigning.status)}));
        break;
    case CodeSignStatus::appleSystem:
    case CodeSignStatus::appStore:
    case CodeSignStatus::developerIDNotarized:
        break;
    }
    return item;
}

SystemExtensionItem SystemExtensionsAuditor::inspectSystemExtension(const QString& path) const
{
    const BundleIdentity identity = identityOf(m_paths, path);
    SystemExtensionItem item = itemOf(identity, path, kindOf(identity), m_signatures(path));
    if (item.codeSigning.status == CodeSignStatus::invalidSignature)
        flag(item, ThreatSeverity::critical,
             GuardSentence::of(GuardPhraseKind::reasonSystemExtensionBrokenSignature));
    else if (item.codeSigning.status == CodeSignStatus::unsigned_)
        flag(item, ThreatSeverity::high, GuardSentence::of(GuardPhraseKind::reasonSystemExtensionUnsigned));

    const QStringList pieces = item.bundleIdentifier.split(QLatin1Char('.'), Qt::SkipEmptyParts);
    if (pieces.size() < 2)
        return item;
    const QString piece = pieces[pieces.size() - 2];
    if (piece == QLatin1String("apple"))
        return item;
    const QString plain = applicationsFolder + QLatin1Char('/') + piece + QStringLiteral(".app");
    const QString capital =
        applicationsFolder + QLatin1Char('/') + capitalized(piece) + QStringLiteral(".app");
    if (AuditorSupport::exists(m_paths, plain) || AuditorSupport::exists(m_paths, capital))
        return item;
    const ThreatSeverity severity = item.isSuspicious ? item.severity : ThreatSeverity::low;
    flag(item, severity, GuardSentence::of(GuardPhraseKind::reasonSystemExtensionOrphaned));
    item.isParentAppMissing = true;
    return item;
}

QList<GuardFinding>
SystemExtensionsAuditor::findingsFromExtensionsReport(const SystemExtensionsAuditReport& report) const
{
    QList<GuardFinding> findings;
    for (const SystemExtensionItem& item : report.items) {
        if (!item.isSuspicious)
            continue;
        GuardFinding finding = GuardMarkers::newFinding(
            GuardSentence::of(GuardPhraseKind::titleSystemExtensionThreat,
                               {SystemExtensionKinds::rawValue(item.kind), item.name}),
            item.bundleURL, item.bundleURL,
            item.kind == SystemExtensionKind::kernelExtension ? FindingCategory::kernelExtension
                                                              : FindingCategory::systemExtension,
            item.severity);
        finding.evidence = GuardMarkers::evidence(
            item.codeSigning.cdHash.value_or(QStringLiteral("sysext_") +
                                             GuardMarkers::markerHash(item.bundleIdentifier)),
            item.codeSigning,
            QStringLiteral("SYSTEM_EXTENSION_ANOMALY_") + SystemExtensionKinds::caseName(item.kind),
            QStringLiteral("SystemExtensionsAuditor"), item.suspiciousReasons);
        findings.append(finding);
    }
    return findings;
}

} // namespace zelvix
