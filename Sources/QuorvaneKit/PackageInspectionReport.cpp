/*
 * Converts a package inspection report to and from JSON and hashes it. Writer and reader are tied
 * together by their key strings, so a key renamed in one must be renamed in the other. Guard
 * sentences are written in two forms, Polish text and structured sentence, and the reader hands
 * both keys to the helper that restores them.
 */
#include "PackageInspectionReport.h"

#include "GuardHasher.h"
#include "GuardJsonObject.h"

namespace zelvix {

platform::JsonValue PackageInspectionReport::toJson() const
{
    platform::JsonObject object{
        {QStringLiteral("packageURL"), GuardJson::urlText(packageURL)},
        {QStringLiteral("packageName"), packageName},
        {QStringLiteral("isSigned"), isSigned},
    };
    // An absent authority leaves its key out instead of writing a null; the list of paths, by
    // contrast, is written even when empty.
    if (signatureAuthority)
        object.emplace_back(QStringLiteral("signatureAuthority"), *signatureAuthority);
    platform::JsonArray paths;
    for (const QString& path : installedPaths)
        paths.emplace_back(path);
    object.emplace_back(QStringLiteral("isTrusted"), isTrusted);
    object.emplace_back(QStringLiteral("installedPaths"), std::move(paths));
    object.emplace_back(QStringLiteral("isSuspicious"), isSuspicious);
    // The plain key holds the finished Polish wording, the "Sentences" key the same reasons in
    // structured form. Both come from one list, so they match in content and order.
    object.emplace_back(QStringLiteral("suspiciousReasons"),
                        GuardJson::stringArray(GuardSentences::polish(suspiciousReasons)));
    object.emplace_back(QStringLiteral("suspiciousReasonSentences"),
                        GuardSentences::toJson(suspiciousReasons));
    object.emplace_back(QStringLiteral("severity"), ThreatSeverities::rawValue(severity));
    // Both keys appear together or not at all; their absence means the report carries no
    // incomplete reason.
    if (incompleteReason) {
        object.emplace_back(QStringLiteral("incompleteReason"), incompleteReason->polish());
        object.emplace_back(QStringLiteral("incompleteReasonSentence"), incompleteReason->toJson());
    }
    return object;
}

PackageInspectionReport PackageInspectionReport::fromJson(const QJsonValue& json,
                                                          const GuardDecodingContext& context)
{
    const GuardJsonObject o(json, context);
    // Designated initialisers must follow the order in which the struct declares its members, so a
    // new field has to be placed here at its declared position.
    return PackageInspectionReport{
        .packageURL = o.url(QStringLiteral("packageURL")),
        .packageName = o.string(QStringLiteral("packageName")),
        .isSigned = o.boolean(QStringLiteral("isSigned")),
        .signatureAuthority = o.optionalString(QStringLiteral("signatureAuthority")),
        .isTrusted = o.boolean(QStringLiteral("isTrusted")),
        .installedPaths = o.stringArray(QStringLiteral("installedPaths")),
        .isSuspicious = o.boolean(QStringLiteral("isSuspicious")),
        .suspiciousReasons = GuardSentences::stored(o, QStringLiteral("suspiciousReasonSentences"),
                                                    QStringLiteral("suspiciousReasons")),
        .severity =
            o.enumeration(QStringLiteral("severity"), "ThreatSeverity", &ThreatSeverities::fromRawValue),
        .incompleteReason = GuardSentences::storedOptional(o, QStringLiteral("incompleteReasonSentence"),
                                                           QStringLiteral("incompleteReason")),
    };
}

size_t qHash(const PackageInspectionReport& report, size_t seed) noexcept
{
    // Takes in the same ten fields that fromJson fills. Sentences enter through their Polish text,
    // so reports whose sentences differ but read alike may share a hash, which a hash table
    // tolerates. An absent incomplete reason is passed on as an empty optional, not as an empty
    // text.
    return GuardHasher(seed)
        .add(report.packageURL)
        .add(report.packageName)
        .add(report.isSigned)
        .add(report.signatureAuthority)
        .add(report.isTrusted)
        .add(report.installedPaths)
        .add(report.isSuspicious)
        .add(GuardSentences::polish(report.suspiciousReasons))
        .add(report.severity)
        .add(report.incompleteReason ? std::optional<QString>(report.incompleteReason->polish())
                                     : std::nullopt)
        .result();
}

} // namespace zelvix
