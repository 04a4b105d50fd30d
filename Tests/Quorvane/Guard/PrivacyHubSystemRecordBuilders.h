/*
 * Builds audit records in memory for tests of the hub's system sections, without running an
 * auditor. Each function fills the fields a test is likely to vary and fixes or derives the
 * others, so a caller that needs another value changes the returned record. Signing states all
 * pass through one small helper that sets nothing but the status. Texts enter either as plain
 * sentences or by being read back from Polish, and the tests compare them in the same form.
 */
#pragma once

#include "ConfigurationProfilesReport.h"
#include "DylibAuditResult.h"
#include "QuarantineAuditItem.h"
#include "RansomwareThreatItem.h"
#include "SudoersIntegrityReport.h"
#include "SystemExtensionsReport.h"

#include <QUrl>

#include <optional>

namespace zelvix::test {

// The records the privacy hub's system sections show, built with the fields a test varies.

inline CodeSigningReport signedAs(CodeSignStatus status)
{
    CodeSigningReport report;
    report.status = status;
    return report;
}

// The path is derived from the name, "x" giving "/private/var/folders/T/x.dylib", and the category
// is always the temporary folder one. The id is new on each call, so two items of the same name
// still differ.
inline DylibAuditItem dylib(const QString& name, bool suspicious,
                            ThreatSeverity severity = ThreatSeverity::high,
                            CodeSignStatus status = CodeSignStatus::unsigned_, const QString& details = {})
{
    DylibAuditItem item;
    item.id = QUuid::createUuid();
    item.name = GuardSentence::plain(name);
    item.dylibPath = QStringLiteral("/private/var/folders/T/") + name + QStringLiteral(".dylib");
    item.category = DylibThreatCategory::loadedFromTemporaryDir;
    item.severity = severity;
    item.codeSigning = signedAs(status);
    item.isSuspicious = suspicious;
    item.details = GuardSentence::plain(details);
    return item;
}

/// A result of `items` with the auditor's own count of the suspicious ones.
inline DylibAuditResult dylibResult(QList<DylibAuditItem> items, qint64 examined)
{
    DylibAuditResult result;
    result.totalLoadedDylibsScanned = examined;
    // Counted before the list is moved into the result, after which it could no longer be relied
    // on. The examined total is independent of the list: one item may stand beside a total of 77.
    for (const DylibAuditItem& item : items)
        result.suspiciousCount += item.isSuspicious ? 1 : 0;
    result.items = std::move(items);
    return result;
}

// A profile is suspicious even with no reasons given. The id and the identifier are both
// "com.example." plus the name, so two profiles of one name in a report would share an id.
inline ConfigurationProfileItem profile(const QString& name, std::optional<QString> organization,
                                        ThreatSeverity severity = ThreatSeverity::high,
                                        QStringList reasons = {})
{
    ConfigurationProfileItem item;
    item.id = QStringLiteral("com.example.") + name;
    item.profileIdentifier = item.id;
    item.profileName = name;
    item.organization = std::move(organization);
    item.isSuspicious = true;
    item.severity = severity;
    // Reasons as an earlier record would have kept them: read back from their text.
    for (const QString& reason : reasons)
        item.suspiciousReasons.append(GuardSentence::fromPolish(reason));
    return item;
}

// The suspicious flag follows from the reasons: none given means not suspicious. An agent or
// origin left out stays distinct from an empty one.
inline QuarantineAuditItem download(const QString& path, CodeSignStatus status, QStringList reasons = {},
                                    std::optional<QString> agent = std::nullopt,
                                    std::optional<QString> origin = std::nullopt)
{
    QuarantineAuditItem item;
    item.id = QUuid::createUuid();
    item.url = QUrl::fromLocalFile(path);
    // The part after the last slash, "/home/u/Pobrane/a b.sh" giving "a b.sh"; a path ending in a
    // slash would give an empty name.
    item.fileName = path.section(QLatin1Char('/'), -1);
    item.codeSigning = signedAs(status);
    item.agentName = std::move(agent);
    item.originURL = std::move(origin);
    item.isSuspicious = !reasons.isEmpty();
    // Reasons as an earlier record would have kept them: read back from their text.
    for (const QString& reason : reasons)
        item.suspiciousReasons.append(GuardSentence::fromPolish(reason));
    return item;
}

// The details hold a non-ASCII Polish word before the file name, so a loss of encoding on the way
// would show in a comparison.
inline RansomwareThreatItem indicator(const QString& file, RansomwareIndicatorType type)
{
    RansomwareThreatItem item;
    item.id = QUuid::createUuid();
    item.fileName = file;
    item.indicatorType = type;
    item.details = GuardSentence::plain(QStringLiteral("Szczegóły ") + file);
    return item;
}

// Unlike for downloads, the flag is passed separately, so a test can have a suspicious extension
// without reasons or the reverse.
inline SystemExtensionItem extensionItem(const QString& name, SystemExtensionKind kind, CodeSignStatus status,
                                         bool suspicious, QStringList reasons = {})
{
    SystemExtensionItem item;
    item.id = QStringLiteral("com.example.") + name;
    item.bundleIdentifier = item.id;
    item.name = name;
    item.kind = kind;
    item.codeSigning = signedAs(status);
    item.isSuspicious = suspicious;
    // Reasons as an earlier record would have kept them: read back from their text.
    for (const QString& reason : reasons)
        item.suspiciousReasons.append(GuardSentence::fromPolish(reason));
    return item;
}

// The item is filled by position, so the order of the values must follow the order of its members.
// Path and severity are the same for each rule.
inline SudoersThreatItem rule(const QString& issue, const QString& details)
{
    // Texts as an earlier record would have kept them: read back from their Polish.
    return {QUuid::createUuid(), QStringLiteral("/etc/sudoers"), GuardSentence::fromPolish(issue),
            ThreatSeverity::critical, GuardSentence::fromPolish(details)};
}

// The bare name serves as the id. The severity follows the flag, high when suspicious and info
// otherwise, while the reasons affect neither.
inline PrivilegedHelperItem helper(const QString& name, bool suspicious, QStringList reasons = {})
{
    PrivilegedHelperItem item;
    item.id = name;
    item.name = name;
    item.url = QUrl::fromLocalFile(QStringLiteral("/Library/PrivilegedHelperTools/") + name);
    item.isSuspicious = suspicious;
    item.severity = suspicious ? ThreatSeverity::high : ThreatSeverity::info;
    for (const QString& reason : reasons)
        item.reasons.append(GuardSentence::fromPolish(reason));
    return item;
}

} // namespace zelvix::test
