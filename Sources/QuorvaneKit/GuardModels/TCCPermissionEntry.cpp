#include "TCCPermissionEntry.h"

#include "GuardHasher.h"
#include "GuardJsonObject.h"

namespace zelvix {

platform::JsonValue TCCPermissionEntry::toJson() const
{
    platform::JsonObject object{
        {QStringLiteral("id"), GuardJson::uuidText(id)},
        {QStringLiteral("service"), TCCPermissionCategories::rawValue(service)},
        {QStringLiteral("clientIdentifier"), clientIdentifier},
        {QStringLiteral("clientType"), qint64(clientType)},
        {QStringLiteral("isAllowed"), isAllowed},
        {QStringLiteral("codeSigning"), codeSigning.toJson()},
        {QStringLiteral("isSuspicious"), isSuspicious},
    };
    if (suspiciousReason) {
        object.emplace_back(QStringLiteral("suspiciousReason"), suspiciousReason->polish());
        object.emplace_back(QStringLiteral("suspiciousReasonSentence"), suspiciousReason->toJson());
    }
    return object;
}

TCCPermissionEntry TCCPermissionEntry::fromJson(const QJsonValue& json, const GuardDecodingContext& context)
{
    const GuardJsonObject o(json, context);
    return TCCPermissionEntry{
        .id = o.uuid(QStringLiteral("id")),
        .service = o.enumeration(QStringLiteral("service"), "TCCPermissionCategory",
                                 &TCCPermissionCategories::fromRawValue),
        .clientIdentifier = o.string(QStringLiteral("clientIdentifier")),
        .clientType = o.integer(QStringLiteral("clientType")),
        .isAllowed = o.boolean(QStringLiteral("isAllowed")),
        .codeSigning = o.record<CodeSigningReport>(QStringLiteral("codeSigning")),
        .isSuspicious = o.boolean(QStringLiteral("isSuspicious")),
        .suspiciousReason = GuardSentences::storedOptional(o, QStringLiteral("suspiciousReasonSentence"),
                                                           QStringLiteral("suspiciousReason")),
    };
}

size_t qHash(const TCCPermissionEntry& entry, size_t seed) noexcept
{
    return GuardHasher(seed)
        .add(entry.id)
        .add(entry.service)
        .add(entry.clientIdentifier)
        .add(entry.clientType)
        .add(entry.isAllowed)
        .add(entry.codeSigning)
        .add(entry.isSuspicious)
        .add(entry.suspiciousReason ? std::optional<QString>(entry.suspiciousReason->polish()) : std::nullopt)
        .result();
}

} // namespace zelvix
