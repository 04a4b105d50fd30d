#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// A list the Guard's screens show that a presenter answers afresh (on every sample, after a
/// dismiss, on a click), as a model whose delegates live on: a new list of value records keeps
/// the rows by their place, so a row whose record changed emits `dataChanged`, rows past the old
/// end are inserted and rows past the new end removed. A delegate reads its row's whole record
/// through the `record` role. By place rather than by id, because the hub's cards have none that
/// is unique (two sockets may share one) and the lists keep their order.
///
/// QML makes one of the typed lists (`PrivacyHubSectionRows`, `GuardPillRows`, ...), whose
/// `records` property holds that one record type; this base keeps the rows. Main thread.
class GuardRecordRows : public QAbstractListModel
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    int count() const { return int(m_records.size()); }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void recordsChanged();
    void countChanged();

protected:
    template <typename Record> QList<Record> recordsAs() const
    {
        QList<Record> records;
        records.reserve(m_records.size());
        for (const QVariant& record : m_records)
            records.append(record.value<Record>());
        return records;
    }

    template <typename Record> void place(const QList<Record>& records)
    {
        QVariantList held;
        held.reserve(records.size());
        for (const Record& record : records)
            held.append(QVariant::fromValue(record));
        placeHeld(held);
    }

private:
    // The role hands each record to QML as a QVariant anyway, so the rows hold them so; only
    // the typed subclasses put records in.
    void placeHeld(const QVariantList& records);

    QVariantList m_records;
};

} // namespace zelvix
