#include "SmartCleanCategoryRows.h"

#include <QSet>

#include <algorithm>

namespace zelvix {

SmartCleanCategoryRows::SmartCleanCategoryRows(QObject* parent) : QAbstractListModel(parent) {}

void SmartCleanCategoryRows::update(std::vector<Entry> entries)
{
    const int before = count();
    // Rows whose category went, from the end so the indexes ahead stay valid.
    QSet<QString> incoming;
    for (const Entry& entry : entries)
        incoming.insert(entry.row.id);
    for (int i = count() - 1; i >= 0; --i) {
        if (!incoming.contains(m_entries[std::size_t(i)].row.id)) {
            beginRemoveRows({}, i, i);
            m_entries.erase(m_entries.begin() + i);
            endRemoveRows();
        }
    }
    // The rows left keep their order among the new ones: walk both, updating a row that stays
    // and inserting one that came. Categories keep one fixed order, so a moved row is not
    // expected; should one come, the rest is shown afresh.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        Entry& wanted = entries[i];
        if (i < m_entries.size() && m_entries[i].row.id == wanted.row.id) {
            replaceAt(int(i), std::move(wanted));
            continue;
        }
        const bool shownLater =
            std::any_of(m_entries.begin() + std::ptrdiff_t(std::min(i, m_entries.size())), m_entries.end(),
                        [&](const Entry& e) { return e.row.id == wanted.row.id; });
        if (shownLater) {
            beginResetModel();
            m_entries = std::move(entries);
            endResetModel();
            if (count() != before)
                emit countChanged();
            return;
        }
        beginInsertRows({}, int(i), int(i));
        m_entries.insert(m_entries.begin() + std::ptrdiff_t(i), std::move(wanted));
        endInsertRows();
    }
    if (count() != before)
        emit countChanged();
}

void SmartCleanCategoryRows::replaceAt(int index, Entry entry)
{
    Entry& shown = m_entries[std::size_t(index)];
    QList<int> roles;
    if (shown.row != entry.row)
        roles.append(rowRole);
    if (shown.mark != entry.mark)
        roles.append(markRole);
    if (shown.selectedItemIDs != entry.selectedItemIDs)
        roles.append(selectedItemIDsRole);
    if (shown.isExpanded != entry.isExpanded)
        roles.append(isExpandedRole);
    if (roles.isEmpty())
        return;
    shown = std::move(entry);
    const QModelIndex changed = this->index(index);
    emit dataChanged(changed, changed, roles);
}

int SmartCleanCategoryRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant SmartCleanCategoryRows::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry& shown = m_entries[std::size_t(index.row())];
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
