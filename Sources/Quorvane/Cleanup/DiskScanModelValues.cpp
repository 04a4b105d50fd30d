/*
 * Hands the selection to QML as lists and strings, and turns ids from QML back into the objects
 * that the selection code takes. Each id-based call resolves its category through the same lookup
 * first, so an id that is not listed ends there with false, "none" or no change.
 */
#include "DiskScanModel.h"

#include <algorithm>

namespace zelvix {
namespace {

// A QSet has no fixed iteration order; sorting gives equal sets equal lists.
QStringList sortedList(const QSet<QString>& set)
{
    QStringList list(set.begin(), set.end());
    list.sort();
    return list;
}

} // namespace

// The QML readers and the identifier-based selection calls.

QStringList DiskScanModel::selectedCategoryIDList() const
{
    return sortedList(m_selectedCategoryIDs);
}

QStringList DiskScanModel::deselectedItemIDList() const
{
    return sortedList(m_deselectedItemIDs);
}


// The result points into `m_categories`, so use it before that vector changes.
const DiskScanCategory* DiskScanModel::categoryWithId(const QString& id) const
{
    const auto found = std::find_if(m_categories.begin(), m_categories.end(),
                                    [&](const DiskScanCategory& c) { return c.id == id; });
    return found == m_categories.end() ? nullptr : &*found;
}

bool DiskScanModel::isItemSelectedIn(const QString& itemId, const QString& categoryId) const
{
    const DiskScanCategory* category = categoryWithId(categoryId);
    // Selection is stored as exceptions: in a selected category an item counts as selected until
    // its id enters the deselected set.
    return category && m_selectedCategoryIDs.contains(category->id) && !m_deselectedItemIDs.contains(itemId);
}

QString DiskScanModel::selectionState(const QString& categoryId) const
{
    const DiskScanCategory* category = categoryWithId(categoryId);
    return CategorySelectionStates::rawValue(category ? categorySelectionState(*category)
                                                      : CategorySelectionState::none);
}

void DiskScanModel::toggleCategory(const QString& categoryId)
{
    if (const DiskScanCategory* category = categoryWithId(categoryId))
        toggleCategorySelection(*category);
}

void DiskScanModel::toggleItem(const QString& itemId, const QString& categoryId)
{
    const DiskScanCategory* category = categoryWithId(categoryId);
    if (!category)
        return;
    const auto item = std::find_if(category->items.begin(), category->items.end(),
                                   [&](const DiskScanItem& i) { return i.id == itemId; });
    if (item != category->items.end())
        toggleItemSelection(*item, *category);
}

} // namespace zelvix
