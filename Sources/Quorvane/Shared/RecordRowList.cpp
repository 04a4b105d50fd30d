#include "RecordRowList.h"

#include <algorithm>

namespace zelvix {

RecordRowList::RecordRowList(QObject* parent) : QAbstractListModel(parent) {}

void RecordRowList::show(QList<Row> rows)
{
    const bool sameRows =
        rows.size() == m_rows.size() && std::equal(rows.begin(), rows.end(), m_rows.begin(),
                                                   [](const Row& a, const Row& b) { return a.id == b.id; });
    if (!sameRows) {
        const int before = count();
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        if (count() != before)
            emit countChanged();
        return;
    }
    for (int i = 0; i < count(); ++i) {
        QList<int> roles;
        if (m_rows[i].record != rows[i].record)
            roles.append(recordRole);
        if (m_rows[i].isSelected != rows[i].isSelected)
            roles.append(isSelectedRole);
        if (roles.isEmpty())
            continue;
        m_rows[i] = std::move(rows[i]);
        emit dataChanged(index(i), index(i), roles);
    }
}

int RecordRowList::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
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
