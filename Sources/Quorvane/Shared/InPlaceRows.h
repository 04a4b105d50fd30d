#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>

#include <algorithm>
#include <utility>

namespace zelvix {

/// The rows of a list model that shows new rows without rebuilding the delegates of the ones
/// that stay: `replaceRows` compares the new rows with the shown ones by id, removes the rows
/// whose id went, inserts the ones that came, and reports for a row that stays only the roles
/// whose values differ. Ids are unique and keep one order; should a row move, the rows are shown
/// afresh. `Row` is a plain value; the subclass declares the roles. Main thread.
template <typename Row> class InPlaceRows : public QAbstractListModel
{
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_rows.size());
    }

protected:
    /// Shows `rows`; `idOf` names a row, `changedRoles` lists the roles in which two rows of one
    /// id differ. Answers whether the number of rows changed.
    template <typename IdOf, typename ChangedRoles>
    bool replaceRows(QList<Row> rows, IdOf idOf, ChangedRoles changedRoles)
    {
        const qsizetype before = m_rows.size();
        QSet<QString> incoming;
        for (const Row& row : rows)
            incoming.insert(idOf(row));
        for (qsizetype i = m_rows.size() - 1; i >= 0; --i) {
            if (!incoming.contains(idOf(m_rows[i]))) {
                beginRemoveRows({}, int(i), int(i));
                m_rows.removeAt(i);
                endRemoveRows();
            }
        }
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const QString id = idOf(rows[i]);
            if (i < m_rows.size() && idOf(m_rows[i]) == id) {
                const QList<int> roles = changedRoles(m_rows[i], rows[i]);
                if (!roles.isEmpty()) {
                    m_rows[i] = rows[i];
                    emit dataChanged(index(int(i)), index(int(i)), roles);
                }
                continue;
            }
            const bool shownLater = std::any_of(m_rows.begin() + std::min(i, m_rows.size()), m_rows.end(),
                                                [&](const Row& row) { return idOf(row) == id; });
            if (shownLater) {
                beginResetModel();
                m_rows = std::move(rows);
                endResetModel();
                return m_rows.size() != before;
            }
            beginInsertRows({}, int(i), int(i));
            m_rows.insert(i, rows[i]);
            endInsertRows();
        }
        return m_rows.size() != before;
    }

    QList<Row> m_rows;
};

} // namespace zelvix
