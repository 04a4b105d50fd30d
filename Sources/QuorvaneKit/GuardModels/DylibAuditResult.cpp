/*
 * Filters, writes, reads and hashes the outcome of a whole audit. Each item handles its own JSON;
 * the code here adds the list around the items and the two stored numbers.
 */
#include "DylibAuditResult.h"

#include "GuardHasher.h"
#include "GuardJsonObject.h"

namespace zelvix {

QList<DylibAuditItem> DylibAuditResult::suspiciousItems() const
{
    QList<DylibAuditItem> result;
    // Goes by each item's own flag and does not consult suspiciousCount. With flags true, false,
    // true it returns copies of the first and third items.
    for (const DylibAuditItem& item : items)
        if (item.isSuspicious)
            result.append(item);
    return result;
}

platform::JsonValue DylibAuditResult::toJson() const
{
    platform::JsonArray itemValues;
    // The list's size is signed, hence the cast; reserving avoids regrowth while the items are
    // appended.
    itemValues.reserve(size_t(items.size()));
    for (const DylibAuditItem& item : items)
        itemValues.push_back(item.toJson());
    return platform::JsonObject{
        {QStringLiteral("items"), std::move(itemValues)},
        {QStringLiteral("totalLoadedDylibsScanned"), qint64(totalLoadedDylibsScanned)},
        {QStringLiteral("suspiciousCount"), qint64(suspiciousCount)},
    };
}

DylibAuditResult DylibAuditResult::fromJson(const QJsonValue& json, const GuardDecodingContext& context)
{
    const GuardJsonObject o(json, context);
    return DylibAuditResult{
        .items = o.records<DylibAuditItem>(QStringLiteral("items")),
        .totalLoadedDylibsScanned = o.integer(QStringLiteral("totalLoadedDylibsScanned")),
        .suspiciousCount = o.integer(QStringLiteral("suspiciousCount")),
    };
}

size_t qHash(const DylibAuditResult& result, size_t seed) noexcept
{
    // Covers the same three fields as equality, so equal results hash alike.
    return GuardHasher(seed)
        .add(result.items)
        .add(result.totalLoadedDylibsScanned)
        .add(result.suspiciousCount)
        .result();
}

} // namespace zelvix
