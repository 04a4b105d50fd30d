#include "TopProcessListModel.h"

#include "TopProcessesSection.h"

namespace zelvix {

namespace {

/// Whether a row reads the same on screen for both entries: the same process (which the
/// row's actions are checked against) with the same name, figures and note.
bool showsTheSame(const ProcessInfoEntry& shown, const ProcessInfoEntry& sampled)
{
    return shown.id == sampled.id && shown.startTime == sampled.startTime && shown.name == sampled.name &&
           shown.ownerUid == sampled.ownerUid && shown.isKernelThread == sampled.isKernelThread &&
           TopProcessesSection::row(shown, {}, {}, false) == TopProcessesSection::row(sampled, {}, {}, false);
}

} // namespace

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
        // Most rows of an idle machine move only in figures the row rounds away: they are
        // kept, unannounced, and their delegates evaluate and draw nothing.
        const bool same = showsTheSame(m_rows[size_t(row)], rows[size_t(row)]);
        m_rows[size_t(row)] = rows[size_t(row)];
        if (same)
            continue;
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
