#include "ThreatEvidence.h"

#include "GuardHasher.h"
#include "GuardJsonObject.h"

namespace zelvix {

platform::JsonValue ThreatEvidence::toJson() const
{
    platform::JsonObject object;
    object.emplace_back(QStringLiteral("sha256"), sha256);
    if (md5)
        object.emplace_back(QStringLiteral("md5"), *md5);
    object.emplace_back(QStringLiteral("fileSize"), qint64(fileSize));
    object.emplace_back(QStringLiteral("codeSigning"), codeSigning.toJson());
    if (matchedRuleName)
        object.emplace_back(QStringLiteral("matchedRuleName"), *matchedRuleName);
    object.emplace_back(QStringLiteral("detectionEngine"), detectionEngine);
    if (rawPlistContent)
        object.emplace_back(QStringLiteral("rawPlistContent"), GuardJson::stringMap(*rawPlistContent));
    object.emplace_back(QStringLiteral("matchedStrings"), GuardJson::stringArray(matchedStrings()));
    object.emplace_back(QStringLiteral("matchedSentences"), GuardSentences::toJson(matched));
    return object;
}

ThreatEvidence ThreatEvidence::fromJson(const QJsonValue& json, const GuardDecodingContext& context)
{
    const GuardJsonObject o(json, context);
    return ThreatEvidence{
        .sha256 = o.string(QStringLiteral("sha256")),
        .md5 = o.optionalString(QStringLiteral("md5")),
        .fileSize = o.integer(QStringLiteral("fileSize")),
        .codeSigning = o.record<CodeSigningReport>(QStringLiteral("codeSigning")),
        .matchedRuleName = o.optionalString(QStringLiteral("matchedRuleName")),
        .detectionEngine = o.string(QStringLiteral("detectionEngine")),
        .rawPlistContent = o.optionalStringMap(QStringLiteral("rawPlistContent")),
        .matched =
            GuardSentences::stored(o, QStringLiteral("matchedSentences"), QStringLiteral("matchedStrings")),
    };
}

size_t qHash(const ThreatEvidence& evidence, size_t seed) noexcept
{
    return GuardHasher(seed)
        .add(evidence.sha256)
        .add(evidence.md5)
        .add(evidence.fileSize)
        .add(evidence.codeSigning)
        .add(evidence.matchedRuleName)
        .add(evidence.detectionEngine)
        .add(evidence.rawPlistContent)
        .add(evidence.matchedStrings())
        .result();
}

} // namespace zelvix
