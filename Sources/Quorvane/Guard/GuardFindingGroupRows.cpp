#include "GuardFindingGroupRows.h"

#include <algorithm>

namespace zelvix {
namespace {

enum Role { titleRole = Qt::UserRole + 1, countTextRole, findingsRole };

} // namespace

qsizetype GuardFindingGroupRows::rowOf(FindingCategory category, qsizetype from) const
{
    for (qsizetype row = from; row < qsizetype(m_rows.size()); ++row) {
        if (m_rows[std::size_t(row)].category == category)
            return row;
    }
    return -1;
}

void GuardFindingGroupRows::setGroups(const QList<GuardFindingGroup>& groups)
{
    // A handful of categories at most: a look along the list is all it takes.
    const auto kept = [&groups](FindingCategory category) {
        return std::any_of(groups.begin(), groups.end(),
                           [category](const GuardFindingGroup& group) { return group.category == category; });
    };
    for (qsizetype row = qsizetype(m_rows.size()) - 1; row >= 0; --row) {
        if (kept(m_rows[std::size_t(row)].category))
            continue;
        beginRemoveRows({}, int(row), int(row));
        delete m_rows[std::size_t(row)].findings;
        m_rows.erase(m_rows.begin() + row);
        endRemoveRows();
    }
    for (qsizetype row = 0; row < groups.size(); ++row) {
        const GuardFindingGroup& group = groups[row];
        const qsizetype found = rowOf(group.category, row);
        if (found < 0) {
            beginInsertRows({}, int(row), int(row));
            auto* findings = new GuardFindingRows(this);
            findings->setFindings(group.findings);
            m_rows.insert(m_rows.begin() + row, Row{group.category, group.title, group.countText, findings});
            endInsertRows();
            continue;
        }
        if (found != row) {
            // A category that now ranks higher moves up whole, its cards with it.
            beginMoveRows({}, int(found), int(found), {}, int(row));
            Row moved = m_rows[std::size_t(found)];
            m_rows.erase(m_rows.begin() + found);
            m_rows.insert(m_rows.begin() + row, moved);
            endMoveRows();
        }
        Row& shown = m_rows[std::size_t(row)];
        QList<int> changed;
        if (shown.title != group.title) {
            shown.title = group.title;
            changed << titleRole;
        }
        if (shown.countText != group.countText) {
            shown.countText = group.countText;
            changed << countTextRole;
        }
        if (!changed.isEmpty())
            emit dataChanged(index(int(row)), index(int(row)), changed);
        shown.findings->setFindings(group.findings);
    }
}

int GuardFindingGroupRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant GuardFindingGroupRows::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row& row = m_rows[std::size_t(index.row())];
    switch (role) {
    case titleRole:
        return row.title;
    case countTextRole:
        return row.countText;
    case findingsRole:
        return QVariant::fromValue(row.findings);
    default:
        return {};
    }
}

QHash<int, QByteArray> GuardFindingGroupRows::roleNames() const
{
    return {{titleRole, "title"}, {countTextRole, "countText"}, {findingsRole, "findings"}};
}

} // namespace zelvix
