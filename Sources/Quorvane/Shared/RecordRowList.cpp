/*
 * Supplies a selectable list's rows to QML: `show` passes new rows to `replaceRows`, which edits
 * `m_rows` and signals the views, and `data` answers each role from there.
 */
#include "RecordRowList.h"

namespace zelvix {

RecordRowList::RecordRowList(QObject* parent) : InPlaceRows(parent) {}

void RecordRowList::show(QList<Row> rows)
{
    // Announced once the rows are in place, so a handler reads the new `count`; one row swapped
    // for another changes no count and emits nothing.
    const bool resized = replaceRows(
        std::move(rows), [](const Row& row) { return row.id; },
        [](const Row& shown, const Row& wanted) {
            // Ids need no comparison, as `replaceRows` pairs rows by id; an empty list leaves the
            // shown row untouched.
            QList<int> roles;
            if (shown.record != wanted.record)
                roles.append(recordRole);
            if (shown.isSelected != wanted.isSelected)
                roles.append(isSelectedRole);
            return roles;
        });
    if (resized)
        emit countChanged();
}

QVariant RecordRowList::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& shown = m_rows[index.row()];
    switch (role) {
    case recordRole:
        return shown.record;
    case rowIdRole:
        return shown.id;
    case isSelectedRole:
        return shown.isSelected;
    default:
        return {};
    }
}

QHash<int, QByteArray> RecordRowList::roleNames() const
{
    return {{recordRole, "record"}, {rowIdRole, "rowId"}, {isSelectedRole, "isSelected"}};
}

} // namespace zelvix
