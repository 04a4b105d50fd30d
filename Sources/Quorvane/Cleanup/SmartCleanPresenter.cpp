/*
 * Turns scan and deletion values into what the tab draws: view choices, texts, symbols and rows.
 * categoryRow() builds a category from the same item limit that visibleItemCount() and
 * overflowText() apply. For a deletion, deleteConfirmation() walks the model's selection once, and
 * its result feeds confirmationMessage(), fateText() and emptiedForGoodText(). Nothing is stored
 * between calls.
 */
#include "SmartCleanPresenter.h"

#include "DiskScanModel.h"
#include "texts/LocalizedKey.h"
#include "texts/Text.h"

#include "texts/ByteSizes.h"

#include <algorithm>
#include <cmath>

namespace zelvix::SmartCleanPresenter {

Content content(bool isScanning, qsizetype categoryCount)
{
    if (isScanning && categoryCount == 0)
        return Content::scanning;
    return categoryCount > 0 ? Content::results : Content::empty;
}

QString percentText(double scanProgress)
{
    // Truncating rather than rounding keeps "100%" back until progress reaches 1.0; values outside
    // 0 to 1 are clamped first.
    const double percent = std::trunc(std::clamp(scanProgress, 0.0, 1.0) * 100);
    return QString::number(int(percent)) + QLatin1Char('%');
}

QString itemCountText(qsizetype itemCount)
{
    return QString::number(itemCount) + QLatin1Char(' ') +
           t(itemCount == 1 ? "diskScanItemsCountOne"_key : "diskScanItemsCountMany"_key);
}

int visibleItemCount(qsizetype itemCount)
{
    // The explicit type lets the int limit and the wider count be compared; a negative count gives
    // 0.
    return int(std::clamp<qsizetype>(itemCount, 0, maximumItemRows));
}

QString overflowText(qsizetype itemCount)
{
    if (itemCount <= maximumItemRows)
        return {};
    // Shown rows and this remainder add up to the total: 20 items give 12 rows and 8 more.
    return t("smartCleanMoreItems"_key, itemCount - maximumItemRows);
}

SmartCleanCategoryRow categoryRow(const DiskScanCategory& category)
{
    SmartCleanCategoryRow row;
    row.id = category.id;
    row.titleKey = LocalizedKeys::rawValue(category.titleKey);
    row.subtitleKey = LocalizedKeys::rawValue(category.subtitleKey);
    row.icon = category.icon;
    row.sizeBytes = qint64(category.sizeBytes());
    row.itemCount = int(category.items.size());
    // Only the copied rows are limited. A category of 20 items still reports the bytes of all 20
    // and a count of 20.
    const int shown = visibleItemCount(qsizetype(category.items.size()));
    for (int i = 0; i < shown; ++i)
        row.items.append(CleanupItemRow::of(category.items[std::size_t(i)]));
    row.overflowText = overflowText(qsizetype(category.items.size()));
    return row;
}

SelectionMark selectionMark(CategorySelectionState state)
{
    switch (state) {
    case CategorySelectionState::all:
        return {QStringLiteral("checkmark.square.fill"), true};
    case CategorySelectionState::partial:
        return {QStringLiteral("minus.square.fill"), true};
    case CategorySelectionState::none:
        break;
    }
    return {QStringLiteral("square"), false};
}

QString itemMark(bool selected)
{
    return selected ? QStringLiteral("checkmark.circle.fill") : QStringLiteral("circle");
}

DeleteArea deleteArea(bool isDeleting, bool isConfirmingDelete)
{
    // Deletion is tested first, so a confirmation flag that is still set can't hide the progress.
    if (isDeleting)
        return DeleteArea::progress;
    return isConfirmingDelete ? DeleteArea::confirmation : DeleteArea::row;
}

bool canDelete(std::int64_t selectedTotalBytes)
{
    return selectedTotalBytes != 0;
}

double progressFraction(int deletedItemCount, int totalItemsToDelete)
{
    // The test keeps a total of 0 from dividing; the casts keep the fraction, so 3 of 7 gives
    // about 0.43 and not 0.
    return totalItemsToDelete >= 1 ? double(deletedItemCount) / double(totalItemsToDelete) : 0.0;
}

QString progressText(int deletedItemCount, int totalItemsToDelete, std::int64_t freedBytesSoFar)
{
    return t("diskScanDeleteProgress"_key, deletedItemCount, totalItemsToDelete,
             ByteSizes::text(freedBytesSoFar, platform::ByteCountStyle::file));
}

DeleteConfirmation deleteConfirmation(const DiskScanModel& model)
{
    DeleteConfirmation confirmation;
    for (const DiskScanCategory& category : model.categories()) {
        std::int64_t selectedBytes = 0;
        // Stays empty until a selected item is met, which is how categories without a selection
        // get no line. Bytes can't tell this, since a selected item may have 0 bytes.
        std::optional<JunkRemoval::Fate> fate;
        for (const DiskScanItem& item : category.items) {
            if (!model.isItemSelected(item, category))
                continue;
            selectedBytes += item.sizeBytes;
            const JunkRemoval::Fate itemFate = model.fateOf(item);
            // The first item sets the fate, equal ones keep it, and a differing one turns it into
            // the mixed fate. The mixed fate then sticks: movedToTrash, removedForGood,
            // movedToTrash ends as movedToTrashOrRemoved, whatever the order.
            fate = !fate || *fate == itemFate ? itemFate : JunkRemoval::Fate::movedToTrashOrRemoved;
            // Labels are listed once, in the order met, even when several selected Trash items
            // share one.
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
    return t("diskScanConfirmEmptiedForGood"_key, trashLabels.join(QStringLiteral(", ")));
}

QString fateText(JunkRemoval::Fate fate)
{
    switch (fate) {
    case JunkRemoval::Fate::movedToTrash:
        return t("diskScanConfirmMovedToTrash"_key);
    case JunkRemoval::Fate::movedToTrashOrRemoved:
        return t("diskScanConfirmTrashOrForGood"_key);
    case JunkRemoval::Fate::removedForGood:
        break;
    }
    return t("diskScanConfirmRemovedForGood"_key);
}

QString confirmationMessage(const DeleteConfirmation& confirmation, std::int64_t selectedBytes)
{
    const QString amount = ByteSizes::text(selectedBytes, platform::ByteCountStyle::file);
    // A single line with another fate switches to the text that doesn't promise the Trash. With no
    // lines at all, all_of is true and the Trash text is used.
    const bool allToTrash = std::all_of(
        confirmation.categories.begin(), confirmation.categories.end(),
        [](const DeleteConfirmation::Line& line) { return line.fate == JunkRemoval::Fate::movedToTrash; });
    return allToTrash ? t("diskScanConfirmMessage"_key, amount)
                      : t("diskScanConfirmFreeAbout"_key, amount);
}

} // namespace zelvix::SmartCleanPresenter
