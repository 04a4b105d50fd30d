/*
 * Converts one audited library reference to and from JSON and hashes it. The signing report is
 * nested as an object of its own through its own toJson and fromJson, while category and severity
 * are stored as their raw texts. Both sentences are written twice, as Polish text and in
 * structured form, and the reader is handed both keys for each.
 */
#include "DylibAuditItem.h"

#include "GuardHasher.h"
#include "GuardJsonObject.h"

namespace zelvix {

platform::JsonValue DylibAuditItem::toJson() const
{
    // These four members are present in every item, so they can form the initial list; the
    // optional ones are appended afterwards to keep the field order.
    platform::JsonObject object{
        {QStringLiteral("id"), GuardJson::uuidText(id)},
        {QStringLiteral("name"), name.polish()},
        {QStringLiteral("nameSentence"), name.toJson()},
        {QStringLiteral("dylibPath"), dylibPath},
    };
    if (processPID)
        object.emplace_back(QStringLiteral("processPID"), *processPID);
    if (processName)
        object.emplace_back(QStringLiteral("processName"), *processName);
    if (sourceConfigPath)
        object.emplace_back(QStringLiteral("sourceConfigPath"), *sourceConfigPath);
    // This raw value is a Polish label, not a case name: reexportProxy is written as "Biblioteka
    // proxy (LC_REEXPORT_DYLIB)". Rewording that label changes what is stored here.
    object.emplace_back(QStringLiteral("category"), DylibThreatCategories::rawValue(category));
    object.emplace_back(QStringLiteral("severity"), ThreatSeverities::rawValue(severity));
    object.emplace_back(QStringLiteral("codeSigning"), codeSigning.toJson());
    object.emplace_back(QStringLiteral("isSuspicious"), isSuspicious);
    object.emplace_back(QStringLiteral("details"), details.polish());
    object.emplace_back(QStringLiteral("detailsSentence"), details.toJson());
    return object;
}

DylibAuditItem DylibAuditItem::fromJson(const QJsonValue& json, const GuardDecodingContext& context)
{
    const GuardJsonObject o(json, context);
    // Braced initializers are evaluated from left to right, so the members are read in field
    // order.
    return DylibAuditItem{
        .id = o.uuid(QStringLiteral("id")),
        .name = GuardSentence::stored(o, QStringLiteral("nameSentence"), QStringLiteral("name")),
        .dylibPath = o.string(QStringLiteral("dylibPath")),
        .processPID = o.optionalInt32(QStringLiteral("processPID")),
        .processName = o.optionalString(QStringLiteral("processName")),
        .sourceConfigPath = o.optionalString(QStringLiteral("sourceConfigPath")),
        .category = o.enumeration(QStringLiteral("category"), "DylibThreatCategory",
                                  &DylibThreatCategories::fromRawValue),
        .severity =
            o.enumeration(QStringLiteral("severity"), "ThreatSeverity", &ThreatSeverities::fromRawValue),
        .codeSigning = o.record<CodeSigningReport>(QStringLiteral("codeSigning")),
        .isSuspicious = o.boolean(QStringLiteral("isSuspicious")),
        .details = GuardSentence::stored(o, QStringLiteral("detailsSentence"), QStringLiteral("details")),
    };
}

size_t qHash(const DylibAuditItem& item, size_t seed) noexcept
{
    // For the two sentences only the Polish text is hashed. That is enough as long as equal
    // sentences give equal Polish text; items that differ just in the structured part share a hash
    // and are told apart by equality.
    return GuardHasher(seed)
        .add(item.id)
        .add(item.name.polish())
        .add(item.dylibPath)
        .add(item.processPID)
        .add(item.processName)
        .add(item.sourceConfigPath)
        .add(item.category)
        .add(item.severity)
        .add(item.codeSigning)
        .add(item.isSuspicious)
        .add(item.details.polish())
        .result();
}

} // namespace zelvix
