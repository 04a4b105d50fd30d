#include "TopProcessListModel.h"

#include <algorithm>

namespace zelvix {

int TopProcessListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant TopProcessListModel::data(const QModelIndex& index, int role) const
{
    if (role != EntryRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return QVariant::fromValue(m_rows.at(index.row()));
}

QHash<int, QByteArray> TopProcessListModel::roleNames() const
{
    return {{EntryRole, QByteArrayLiteral("entry")}};
}

void TopProcessListModel::setRows(const QList<DashboardProcessItem>& rows)
{
    const int before = count();
    const int kept = int(std::min(rows.size(), m_rows.size()));
    QList<int> changed;
    for (int row = 0; row < kept; ++row) {
        if (!(m_rows.at(row) == rows.at(row)))
            changed << row;
    }
    if (rows.size() < before) {
        beginRemoveRows({}, kept, before - 1);
        m_rows = rows;
        endRemoveRows();
    } else if (rows.size() > before) {
        beginInsertRows({}, before, int(rows.size()) - 1);
        m_rows = rows;
        endInsertRows();
    } else {
        m_rows = rows;
    }
    for (int row : std::as_const(changed)) {
        const QModelIndex index = this->index(row);
        emit dataChanged(index, index, {EntryRole});
    }
    if (count() != before)
        emit countChanged();
}

} // namespace zelvix
