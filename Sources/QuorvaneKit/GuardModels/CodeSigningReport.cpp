/*
 * Builds, writes, reads and hashes the signature details of one executable. Writing and reading
 * use the same keys, and the status travels as the text that CodeSignStatuses produces and parses.
 * The hash takes in the same fields that the defaulted equality compares, so a new field has to be
 * added to the writer, the reader and the hash together.
 */
#include "CodeSigningReport.h"

#include "GuardHasher.h"
#include "GuardJsonObject.h"

namespace zelvix {

QString CodeSigningReport::adHocSignerName()
{
    return QStringLiteral("Ad-hoc (Lokalny podpis bez CA)");
}

CodeSigningReport CodeSigningReport::unsignedDefault()
{
    // Designated initializers must follow the declaration order of the fields, here and in
    // fromJson.
    return CodeSigningReport{
        .status = CodeSignStatus::unsigned_,
        .signerName = std::nullopt,
        .teamID = std::nullopt,
        .cdHash = std::nullopt,
        .isNotarized = false,
        .authorities = {},
        .entitlements = std::nullopt,
    };
}

platform::JsonValue CodeSigningReport::toJson() const
{
    platform::JsonObject object;
    object.emplace_back(QStringLiteral("status"), CodeSignStatuses::rawValue(status));
    if (signerName)
        object.emplace_back(QStringLiteral("signerName"), *signerName);
    if (teamID)
        object.emplace_back(QStringLiteral("teamID"), *teamID);
    if (cdHash)
        object.emplace_back(QStringLiteral("cdHash"), *cdHash);
    // Written as its own member and read back as such; neither direction derives it from the
    // status.
    object.emplace_back(QStringLiteral("isNotarized"), isNotarized);
    object.emplace_back(QStringLiteral("authorities"), GuardJson::stringArray(authorities));
    // Tests for presence, not for content: an empty map still gets its key, which keeps it
    // distinct from no entitlements.
    if (entitlements)
        object.emplace_back(QStringLiteral("entitlements"), GuardJson::stringMap(*entitlements));
    return object;
}

CodeSigningReport CodeSigningReport::fromJson(const QJsonValue& json, const GuardDecodingContext& context)
{
    const GuardJsonObject o(json, context);
    // The optional readers match the keys toJson may leave out.
    return CodeSigningReport{
        .status = o.enumeration(QStringLiteral("status"), "CodeSignStatus", &CodeSignStatuses::fromRawValue),
        .signerName = o.optionalString(QStringLiteral("signerName")),
        .teamID = o.optionalString(QStringLiteral("teamID")),
        .cdHash = o.optionalString(QStringLiteral("cdHash")),
        .isNotarized = o.boolean(QStringLiteral("isNotarized")),
        .authorities = o.stringArray(QStringLiteral("authorities")),
        .entitlements = o.optionalStringMap(QStringLiteral("entitlements")),
    };
}

size_t qHash(const CodeSigningReport& report, size_t seed) noexcept
{
    // Equal reports must give equal hashes, so nothing may be added here that equality ignores.
    return GuardHasher(seed)
        .add(report.status)
        .add(report.signerName)
        .add(report.teamID)
        .add(report.cdHash)
        .add(report.isNotarized)
        .add(report.authorities)
        .add(report.entitlements)
        .result();
}

} // namespace zelvix
