#pragma once

#include <QAbstractListModel>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// A list the Guard's screens show that a presenter answers afresh (on every sample, after a
/// dismiss, on a click), as a model whose delegates live on: `records` takes the new list of
/// value records and the rows are kept by their place, so a row whose record changed emits
/// `dataChanged`, rows past the old end are inserted and rows past the new end removed. A
/// delegate reads its row's whole record through the `record` role. By place rather than by
/// id, because the hub's cards have none that is unique (two sockets may share one) and the
/// lists keep their order. Main thread.
class GuardRecordRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList records READ records WRITE setRecords NOTIFY recordsChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    QVariantList records() const { return m_records; }
    void setRecords(const QVariantList& records);
    int count() const { return int(m_records.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void recordsChanged();
    void countChanged();

private:
    QVariantList m_records;
};

} // namespace zelvix
