#pragma once

#include "DashboardProcessItem.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The dashboard's top processes as rows, one role `entry` (a `dashboardProcess`). Each sample
/// is shown by position: the list is re-sorted on every sample, so row n simply takes the n-th
/// process and emits `dataChanged` only when that row's entry differs; rows are added or taken
/// away at the end when the length changes. A delegate therefore lives as long as its row and
/// only the rows whose figures moved re-evaluate their bindings. Main thread.
class TopProcessListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the dashboard state")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { EntryRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    int count() const { return int(m_rows.size()); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    /// Takes the sample's rows (shared with whoever else holds the list, not copied row by row).
    void setRows(const QList<DashboardProcessItem>& rows);
    const QList<DashboardProcessItem>& rows() const { return m_rows; }

signals:
    void countChanged();

private:
    QList<DashboardProcessItem> m_rows;
};

} // namespace zelvix
