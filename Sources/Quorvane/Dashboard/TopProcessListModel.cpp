#include "TopProcessListModel.h"

namespace zelvix {

int TopProcessListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant TopProcessListModel::data(const QModelIndex& index, int role) const
{
    if (role != EntryRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return QVariant::fromValue(DashboardProcessItem(m_rows[size_t(index.row())]));
}

QHash<int, QByteArray> TopProcessListModel::roleNames() const
{
    return {{EntryRole, QByteArrayLiteral("entry")}};
}

void TopProcessListModel::setRows(const std::vector<ProcessInfoEntry>& rows)
{
    const int kept = int(std::min(rows.size(), m_rows.size()));
    const int before = count();
    if (int(rows.size()) < before) {
        beginRemoveRows({}, kept, before - 1);
        m_rows.resize(rows.size());
        endRemoveRows();
    }
    for (int row = 0; row < kept; ++row) {
        if (m_rows[size_t(row)] == rows[size_t(row)])
            continue;
        m_rows[size_t(row)] = rows[size_t(row)];
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed, {EntryRole});
    }
    if (int(rows.size()) > before) {
        beginInsertRows({}, before, int(rows.size()) - 1);
        m_rows.insert(m_rows.end(), rows.begin() + before, rows.end());
        endInsertRows();
    }
    if (count() != before)
        emit countChanged();
}

} // namespace zelvix
