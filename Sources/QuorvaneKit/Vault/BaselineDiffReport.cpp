#include "BaselineDiffReport.h"

#include "JsonWriter.h"

#include <QStringList>

namespace zelvix {
namespace {

template <class T, class F> platform::JsonValue arrayOf(const QList<T>& values, F toJson)
{
    platform::JsonArray array;
    array.reserve(size_t(values.size()));
    for (const T& value : values)
        array.push_back(toJson(value));
    return array;
}

} // namespace

QString BaselineModifiedItem::changeDescription() const
{
    return GuardSentences::polish(changes).join(QStringLiteral("; "));
}

platform::JsonValue BaselineModifiedItem::toJson() const
{
    platform::JsonObject object{{QStringLiteral("currentItem"), currentItem.toJson()}};
    if (previousSHA256)
        object.emplace_back(QStringLiteral("previousSHA256"), *previousSHA256);
    if (currentSHA256)
        object.emplace_back(QStringLiteral("currentSHA256"), *currentSHA256);
    if (previousCodeSignStatus)
        object.emplace_back(QStringLiteral("previousCodeSignStatus"),
                            CodeSignStatuses::rawValue(*previousCodeSignStatus));
    if (currentCodeSignStatus)
        object.emplace_back(QStringLiteral("currentCodeSignStatus"),
                            CodeSignStatuses::rawValue(*currentCodeSignStatus));
    object.emplace_back(QStringLiteral("changeDescription"), changeDescription());
    return object;
}

bool BaselineDiffReport::hasChanges() const
{
    return !addedItems.isEmpty() || !removedItems.isEmpty() || !modifiedItems.isEmpty();
}

QString BaselineDiffReport::summary() const
{
    QStringList parts;
    if (!addedItems.isEmpty())
        parts << QStringLiteral("+%1 dodanych").arg(addedItems.size());
    else if (removedItems.isEmpty() && modifiedItems.isEmpty())
        return QStringLiteral("Brak zmian — stan systemu jest w 100% zgodny z punktem odniesienia.");
    if (!modifiedItems.isEmpty())
        parts << QStringLiteral("~%1 zmodyfikowanych").arg(modifiedItems.size());
    if (!removedItems.isEmpty())
        parts << QStringLiteral("-%1 usuniętych").arg(removedItems.size());
    return parts.join(QStringLiteral(", "));
}

platform::JsonValue BaselineDiffReport::toJson() const
{
    const auto item = [](const PersistenceScanItem& i) { return i.toJson(); };
    return platform::JsonObject{
        {QStringLiteral("baselineDate"), platform::JsonWriter::date(baselineDate)},
        {QStringLiteral("diffDate"), platform::JsonWriter::date(diffDate)},
        {QStringLiteral("totalBaselineItemsCount"), totalBaselineItemsCount},
        {QStringLiteral("totalCurrentItemsCount"), totalCurrentItemsCount},
        {QStringLiteral("addedItems"), arrayOf(addedItems, item)},
        {QStringLiteral("removedItems"), arrayOf(removedItems, item)},
        {QStringLiteral("modifiedItems"),
         arrayOf(modifiedItems, [](const BaselineModifiedItem& m) { return m.toJson(); })},
    };
}

} // namespace zelvix
