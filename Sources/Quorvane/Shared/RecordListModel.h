#pragma once

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <vector>

namespace zelvix {

/// A list model of records: one row per record, one role per property of the record's
/// `Q_GADGET` type, named after the property (a delegate reads it as a `required property`).
/// A new list is merged into the shown one by row id: rows that left are removed, new ones
/// inserted where they belong, rows that stay but changed places moved, and a row that stays
/// emits `dataChanged` for the roles whose value changed only, so a delegate lives on across a
/// click and across a new sample's order. Main thread.
class RecordListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its screen model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    int count() const { return int(m_rows.size()); }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    /// Rows of the gadget type `record`.
    explicit RecordListModel(const QMetaObject& record, QObject* parent = nullptr);
    /// Shows `rows` (their values hold the record type) under the matching `ids`.
    void mergeRows(const QList<QString>& ids, const QList<QVariant>& rows);
    const QVariant& rowValue(int row) const { return m_rows[row]; }

private:
    /// More rows out of order than this go and come in again rather than move one by one.
    static constexpr int maximumMoves = 64;

    void removeRowsNotStaying(const QList<bool>& stays);
    void moveIntoOrder(const QList<QString>& ids, const QHash<QString, int>& places, const QSet<int>& settled);
    void insertBlock(int at, const QList<QString>& ids, const QList<QVariant>& rows, int from, int to);
    void updateRow(int row, const QVariant& value);

    const QMetaObject& m_record;
    QList<QString> m_ids;
    QList<QVariant> m_rows;
};

/// `RecordListModel` over the records `T`: a `Q_GADGET` with a `QString id` member unique in
/// one list, and `operator==`.
template <typename T> class RecordList : public RecordListModel
{
public:
    explicit RecordList(QObject* parent = nullptr) : RecordListModel(T::staticMetaObject, parent) {}

    void setRows(const std::vector<T>& rows)
    {
        QList<QString> ids;
        QList<QVariant> values;
        ids.reserve(qsizetype(rows.size()));
        values.reserve(qsizetype(rows.size()));
        for (const T& row : rows) {
            ids.append(row.id);
            values.append(QVariant::fromValue(row));
        }
        mergeRows(ids, values);
    }
    T at(int row) const { return rowValue(row).template value<T>(); }
    std::vector<T> rows() const
    {
        std::vector<T> out;
        for (int row = 0; row < count(); ++row)
            out.push_back(at(row));
        return out;
    }
};

} // namespace zelvix
