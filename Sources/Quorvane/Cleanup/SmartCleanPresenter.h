#pragma once

#include "cleanup/CategorySelectionState.h"
#include "cleanup/DiskScanCategory.h"
#include "cleanup/JunkRemoval.h"
#include "texts/LocalizedKey.h"
#include "SelectionMark.h"
#include "SmartCleanCategoryRow.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace zelvix {

class DiskScanModel;

/// What the smart-clean tab shows, decided from the scan model's values. Pure functions of
/// their arguments (texts in the interface language); any thread. QML knows the namespace for
/// its `Content` and `DeleteArea` enumerations, which `CleanupPresenter` answers with.
namespace SmartCleanPresenter {
Q_NAMESPACE

/// Item rows an open category builds at most; the rest is one overflow line.
inline constexpr int maximumItemRows = 12;

enum class Content { scanning, results, empty };
Q_ENUM_NS(Content)
/// The progress view while a scan has delivered nothing, the list once a category exists,
/// else the empty view.
Content content(bool isScanning, qsizetype categoryCount);

/// The integer part of `scanProgress` × 100 and a percent sign ("50%", 0.999 → "99%").
QString percentText(double scanProgress);
/// "1 item", "0 items", "2 items" in the interface language.
QString itemCountText(qsizetype itemCount);
/// How many item rows an open category of `itemCount` items builds.
int visibleItemCount(qsizetype itemCount);
/// "+ 1 more..." for 13 items, in the interface language; empty up to 12.
QString overflowText(qsizetype itemCount);

/// One open or closed category as the list draws it: its bytes and count over all items, and
/// only the first rows, however many items the category holds.
SmartCleanCategoryRow categoryRow(const DiskScanCategory& category);

/// The check box of a category's header.
SelectionMark selectionMark(CategorySelectionState state);
/// The circle of an item row.
QString itemMark(bool selected);

enum class DeleteArea { row, confirmation, progress };
Q_ENUM_NS(DeleteArea)
/// The progress card while deleting (even when the confirmation is also asked for), else
/// the confirmation card, else the delete row.
DeleteArea deleteArea(bool isDeleting, bool isConfirmingDelete);
/// Nothing selected, nothing to delete: the button is greyed out and inert.
bool canDelete(std::int64_t selectedTotalBytes);
/// `deletedItemCount` ÷ `totalItemsToDelete` when at least one item is to go, else 0.
double progressFraction(int deletedItemCount, int totalItemsToDelete);
/// "Deleted 3 of 7 · freed 1.5 MB".
QString progressText(int deletedItemCount, int totalItemsToDelete, std::int64_t freedBytesSoFar);

/// What the confirmation names besides the amount: each category holding selected items
/// with the bytes selected in it and what happens to them, and the labels of the selected
/// Trash items, which are emptied for good rather than moved to the Trash.
struct DeleteConfirmation
{
    struct Line
    {
        LocalizedKey titleKey{};
        std::int64_t selectedBytes = 0;
        /// One fate for the whole line: a line whose items differ says both can happen.
        JunkRemoval::Fate fate = JunkRemoval::Fate::movedToTrash;
        bool operator==(const Line&) const = default;
    };
    std::vector<Line> categories;
    QStringList trashLabels;
};
DeleteConfirmation deleteConfirmation(const DiskScanModel& model);
/// The red line for the Trash items; empty when the selection holds none.
QString emptiedForGoodText(const QStringList& trashLabels);
/// "moved to the Trash", "removed for good", or both with where each happens.
QString fateText(JunkRemoval::Fate fate);
/// The line under the categories: how much goes, and that the Trash keeps it only when
/// every line moves to the Trash.
QString confirmationMessage(const DeleteConfirmation& confirmation, std::int64_t selectedBytes);

} // namespace SmartCleanPresenter

} // namespace zelvix
