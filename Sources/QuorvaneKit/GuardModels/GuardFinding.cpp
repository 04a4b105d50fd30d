/*
 * Writes a finding as a JSON object, reads it back, hashes it, and answers which findings are
 * active and which string the allowlist holds for one. Writing and reading share the same keys, so
 * a key renamed on one side must be renamed on the other. Reading goes through `GuardJsonObject`,
 * which throws at the first fault, so a half-read finding is never returned. Fields that are not
 * coded come back with their defaults, so a finding read back may not equal the one written.
 */
#include "GuardFinding.h"

#include "NativePath.h"

#include "GuardHasher.h"
#include "GuardJsonObject.h"

#include <algorithm>

namespace zelvix {

platform::JsonValue GuardFinding::toJson(platform::JsonDateForm dateForm) const
{
    platform::JsonObject object;
    object.emplace_back(QStringLiteral("id"), GuardJson::uuidText(id));
    object.emplace_back(QStringLiteral("title"), title.polish());
    object.emplace_back(QStringLiteral("titleSentence"), title.toJson());
    object.emplace_back(QStringLiteral("targetURL"), GuardJson::urlText(targetURL));
    // Without a program the key is left out rather than written as null; `optionalUrl` reads
    // either as none.
    if (executableURL)
        object.emplace_back(QStringLiteral("executableURL"), GuardJson::urlText(*executableURL));
    object.emplace_back(QStringLiteral("category"), FindingCategories::rawValue(category));
    object.emplace_back(QStringLiteral("severity"), ThreatSeverities::rawValue(severity));
    object.emplace_back(QStringLiteral("detectedAt"), platform::JsonWriter::date(detectedAt, dateForm));
    object.emplace_back(QStringLiteral("evidence"), evidence.toJson());
    object.emplace_back(QStringLiteral("isIgnored"), isIgnored);
    object.emplace_back(QStringLiteral("isQuarantined"), isQuarantined);
    return object;
}

GuardFinding GuardFinding::fromJson(const QJsonValue& json, const GuardDecodingContext& context)
{
    const GuardJsonObject o(json, context);
    // Initialisers in braces run in the order written, so when several fields are bad the error
    // names the first, `id` before `targetURL`.
    return GuardFinding{
        .id = o.uuid(QStringLiteral("id")),
        .title = GuardSentence::stored(o, QStringLiteral("titleSentence"), QStringLiteral("title")),
        .targetURL = o.url(QStringLiteral("targetURL")),
        .executableURL = o.optionalUrl(QStringLiteral("executableURL")),
        .category =
            o.enumeration(QStringLiteral("category"), "FindingCategory", &FindingCategories::fromRawValue),
        .severity =
            o.enumeration(QStringLiteral("severity"), "ThreatSeverity", &ThreatSeverities::fromRawValue),
        .detectedAt = o.date(QStringLiteral("detectedAt")),
        .evidence = o.record<ThreatEvidence>(QStringLiteral("evidence")),
        .isIgnored = o.boolean(QStringLiteral("isIgnored")),
        .isQuarantined = o.boolean(QStringLiteral("isQuarantined")),
    };
}

// Findings that differ only in a field not hashed here, such as `allowlistKey`, share a hash and
// are told apart by `==`. A field added here must also take part in equality, or equal findings
// could hash differently.
size_t qHash(const GuardFinding& finding, size_t seed) noexcept
{
    return GuardHasher(seed)
        .add(finding.id)
        .add(finding.title.polish())
        .add(finding.targetURL)
        .add(finding.executableURL)
        .add(finding.category)
        .add(finding.severity)
        .add(finding.detectedAt)
        .add(finding.evidence)
        .add(finding.isIgnored)
        .add(finding.isQuarantined)
        .result();
}

namespace GuardFindings {

QString allowlistKeyOf(const GuardFinding& finding)
{
    if (!finding.allowlistKey.isEmpty())
        return finding.allowlistKey;
    // The target's path as text, which it always was for a name in UTF-8; a name that is not
    // keeps its bytes in the key (as a "file:" URL), so trusting it trusts no look-alike.
    if (const auto path = platform::NativePath::fromLocalFileUrl(finding.targetURL); path && !path->isExactText())
        return path->identifier();
    return finding.targetURL.path();
}

bool isActive(const GuardFinding& finding)
{
    return !finding.isIgnored && !finding.isQuarantined;
}

qint64 activeCount(const QList<GuardFinding>& findings)
{
    // Either flag is enough to drop a finding: of three, one ignored and one quarantined, the
    // count is 1. An empty list gives 0.
    return std::count_if(findings.cbegin(), findings.cend(), isActive);
}

} // namespace GuardFindings

} // namespace zelvix
