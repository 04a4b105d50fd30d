#include "TopProcessListModel.h"

#include "actions/TopProcessesSection.h"

#include <algorithm>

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
        // Most rows of an idle machine move only in figures the row rounds away: they take the
        // new entry unannounced, and their delegates evaluate and draw nothing.
        if (!showsTheSame(m_rows.at(row).entry(), rows.at(row).entry()))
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
