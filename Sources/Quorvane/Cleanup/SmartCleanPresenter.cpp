#include "SmartCleanPresenter.h"

#include "DiskScanModel.h"
#include "LocalizedKey.h"
#include "Text.h"

#include "ByteSizes.h"

#include <QVariantList>

#include <algorithm>
#include <cmath>

namespace zelvix::SmartCleanPresenter {

Content content(bool isScanning, qsizetype categoryCount)
{
    if (isScanning && categoryCount == 0)
        return Content::scanning;
    return categoryCount > 0 ? Content::results : Content::empty;
}

QString contentName(Content content)
{
    switch (content) {
    case Content::scanning:
        return QStringLiteral("scanning");
    case Content::results:
        return QStringLiteral("results");
    case Content::empty:
        break;
    }
    return QStringLiteral("empty");
}

QString percentText(double scanProgress)
{
    const double percent = std::trunc(std::clamp(scanProgress, 0.0, 1.0) * 100);
    return QString::number(int(percent)) + QLatin1Char('%');
}

QString itemCountText(qsizetype itemCount)
{
    return QString::number(itemCount) + QLatin1Char(' ') +
           t(itemCount == 1 ? LocalizedKey::diskScanItemsCountOne : LocalizedKey::diskScanItemsCountMany);
}

int visibleItemCount(qsizetype itemCount)
{
    return int(std::clamp<qsizetype>(itemCount, 0, maximumItemRows));
}

QString overflowText(qsizetype itemCount)
{
    if (itemCount <= maximumItemRows)
        return {};
    // A fixed text, the same in every language.
    return QStringLiteral("+ ") + QString::number(itemCount - maximumItemRows) + QStringLiteral(" więcej...");
}

QVariantMap categoryRow(const DiskScanCategory& category)
{
    QVariantList items;
    const int shown = visibleItemCount(qsizetype(category.items.size()));
    for (int i = 0; i < shown; ++i) {
        const DiskScanItem& item = category.items[std::size_t(i)];
        items.append(QVariantMap{
            {QStringLiteral("id"), item.id},
            {QStringLiteral("path"), item.path()},
            {QStringLiteral("label"), item.label()},
            {QStringLiteral("sizeBytes"), qint64(item.sizeBytes)},
        });
    }
    return {
        {QStringLiteral("id"), category.id},
        {QStringLiteral("titleKey"), LocalizedKeys::rawValue(category.titleKey)},
        {QStringLiteral("subtitleKey"), LocalizedKeys::rawValue(category.subtitleKey)},
        {QStringLiteral("icon"), category.icon},
        {QStringLiteral("sizeBytes"), qint64(category.sizeBytes())},
        {QStringLiteral("itemCount"), qint64(category.items.size())},
        {QStringLiteral("items"), items},
        {QStringLiteral("overflowText"), overflowText(qsizetype(category.items.size()))},
    };
}

QVariantMap selectionMark(CategorySelectionState state)
{
    switch (state) {
    case CategorySelectionState::all:
        return {{QStringLiteral("symbol"), QStringLiteral("checkmark.square.fill")},
                {QStringLiteral("accent"), true}};
    case CategorySelectionState::partial:
        return {{QStringLiteral("symbol"), QStringLiteral("minus.square.fill")},
                {QStringLiteral("accent"), true}};
    case CategorySelectionState::none:
        break;
    }
    return {{QStringLiteral("symbol"), QStringLiteral("square")}, {QStringLiteral("accent"), false}};
}

QString itemMark(bool selected)
{
    return selected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
}

DeleteArea deleteArea(bool isDeleting, bool isConfirmingDelete)
{
    if (isDeleting)
        return DeleteArea::progress;
    return isConfirmingDelete ? DeleteArea::confirmation : DeleteArea::row;
}

QString deleteAreaName(DeleteArea area)
{
    switch (area) {
    case DeleteArea::progress:
        return QStringLiteral("progress");
    case DeleteArea::confirmation:
        return QStringLiteral("confirmation");
    case DeleteArea::row:
        break;
    }
    return QStringLiteral("row");
}

bool canDelete(std::int64_t selectedTotalBytes)
{
    return selectedTotalBytes != 0;
}

double progressFraction(int deletedItemCount, int totalItemsToDelete)
{
    return totalItemsToDelete >= 1 ? double(deletedItemCount) / double(totalItemsToDelete) : 0.0;
}

QString progressText(int deletedItemCount, int totalItemsToDelete, std::int64_t freedBytesSoFar)
{
    return t(LocalizedKey::diskScanDeleteProgress, deletedItemCount, totalItemsToDelete,
             ByteSizes::text(freedBytesSoFar, platform::ByteCountStyle::file));
}

DeleteConfirmation deleteConfirmation(const DiskScanModel& model)
{
    DeleteConfirmation confirmation;
    for (const DiskScanCategory& category : model.categories()) {
        std::int64_t selectedBytes = 0;
        std::optional<JunkRemoval::Fate> fate;
        for (const DiskScanItem& item : category.items) {
            if (!model.isItemSelected(item, category))
                continue;
            selectedBytes += item.sizeBytes;
            const JunkRemoval::Fate itemFate = model.fateOf(item);
            fate = !fate || *fate == itemFate ? itemFate : JunkRemoval::Fate::movedToTrashOrRemoved;
            if (item.isTrashItem && !confirmation.trashLabels.contains(item.label()))
                confirmation.trashLabels.append(item.label());
        }
        if (fate)
            confirmation.categories.push_back({category.titleKey, selectedBytes, *fate});
    }
    return confirmation;
}

QString emptiedForGoodText(const QStringList& trashLabels)
{
    if (trashLabels.isEmpty())
        return {};
    return t(LocalizedKey::diskScanConfirmEmptiedForGood, trashLabels.join(QStringLiteral(", ")));
}

QString fateText(JunkRemoval::Fate fate)
{
    switch (fate) {
    case JunkRemoval::Fate::movedToTrash:
        return t(LocalizedKey::diskScanConfirmMovedToTrash);
    case JunkRemoval::Fate::movedToTrashOrRemoved:
        return t(LocalizedKey::diskScanConfirmTrashOrForGood);
    case JunkRemoval::Fate::removedForGood:
        break;
    }
    return t(LocalizedKey::diskScanConfirmRemovedForGood);
}

QString confirmationMessage(const DeleteConfirmation& confirmation, std::int64_t selectedBytes)
{
    const QString amount = ByteSizes::text(selectedBytes, platform::ByteCountStyle::file);
    const bool allToTrash =
        std::all_of(confirmation.categories.begin(), confirmation.categories.end(),
                    [](const DeleteConfirmation::Line& line) { return line.fate == JunkRemoval::Fate::movedToTrash; });
    return allToTrash ? t(LocalizedKey::diskScanConfirmMessage, amount) : t(LocalizedKey::diskScanConfirmFreeAbout, amount);
}

} // namespace zelvix::SmartCleanPresenter
