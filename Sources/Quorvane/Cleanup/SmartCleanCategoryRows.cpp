/*
 * Keeps the category list in step with new entries while reporting just the roles that differ.
 * update() hands replaceRows() a key and a comparison, and data() then serves the roles that views
 * read again. Role names in roleNames() are what QML delegates bind to.
 */
#include "SmartCleanCategoryRows.h"

namespace zelvix {

SmartCleanCategoryRows::SmartCleanCategoryRows(QObject* parent) : InPlaceRows(parent) {}

void SmartCleanCategoryRows::update(QList<Entry> entries)
{
    const bool resized = replaceRows(
        std::move(entries), [](const Entry& entry) { return entry.row.id; },
        [](const Entry& shown, const Entry& wanted) {
            // An item click that turns the mark from empty to partial yields markRole and
            // selectedItemIDsRole, leaving the row role quiet. categoryIdRole is not compared, as
            // entries are paired by that id.
            QList<int> roles;
            if (shown.row != wanted.row)
                roles.append(rowRole);
            if (shown.mark != wanted.mark)
                roles.append(markRole);
            if (shown.selectedItemIDs != wanted.selectedItemIDs)
                roles.append(selectedItemIDsRole);
            if (shown.isExpanded != wanted.isExpanded)
                roles.append(isExpandedRole);
            return roles;
        });
    if (resized)
        emit countChanged();
}

QVariant SmartCleanCategoryRows::data(const QModelIndex& index, int role) const
{
    // Refuses an invalid index, one from another model or one with a parent before its row number
    // is used.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry& shown = m_rows[index.row()];
    switch (role) {
    case categoryIdRole:
        return shown.row.id;
    case rowRole:
        return QVariant::fromValue(shown.row);
    case markRole:
        return QVariant::fromValue(shown.mark);
    case selectedItemIDsRole:
        return shown.selectedItemIDs;
    case isExpandedRole:
        return shown.isExpanded;
    default:
        return {};
    }
}

QHash<int, QByteArray> SmartCleanCategoryRows::roleNames() const
{
    return {
        {categoryIdRole, "categoryId"},
        {rowRole, "row"},
        {markRole, "mark"},
        {selectedItemIDsRole, "selectedItemIDs"},
        {isExpandedRole, "isExpanded"},
    };
}

} // namespace zelvix
