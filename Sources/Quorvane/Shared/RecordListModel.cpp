#include "RecordListModel.h"

#include <QMetaProperty>
#include <QSet>

namespace zelvix {
namespace {

int roleOf(int property)
{
    return Qt::UserRole + 1 + property;
}

} // namespace

RecordListModel::RecordListModel(const QMetaObject& record, QObject* parent)
    : QAbstractListModel(parent), m_record(record)
{
}

int RecordListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const int property = role - roleOf(0);
    if (property < 0 || property >= m_record.propertyCount())
        return {};
    return m_record.property(property).readOnGadget(m_rows[index.row()].constData());
}

QHash<int, QByteArray> RecordListModel::roleNames() const
{
    QHash<int, QByteArray> names;
    for (int property = 0; property < m_record.propertyCount(); ++property)
        names.insert(roleOf(property), m_record.property(property).name());
    return names;
}

void RecordListModel::mergeRows(const QList<QString>& ids, const QList<QVariant>& rows)
{
    const int before = count();
    QHash<QString, int> wanted;
    for (int row = 0; row < ids.size(); ++row)
        wanted.insert(ids[row], row);
    QSet<QString> placed;
    for (int row = 0; row < ids.size(); ++row) {
        // The rows here that left, or that moved up and are in place already, go in one block.
        int last = row;
        while (last < m_ids.size() && (!wanted.contains(m_ids[last]) || placed.contains(m_ids[last])))
            ++last;
        if (last > row) {
            beginRemoveRows({}, row, last - 1);
            m_ids.remove(row, last - row);
            m_rows.remove(row, last - row);
            endRemoveRows();
        }
        if (row < m_ids.size() && m_ids[row] == ids[row]) {
            updateRow(row, rows[row]);
            placed.insert(ids[row]);
            continue;
        }
        // New rows up to the next staying one (or to the end) go in one block.
        const int end = row < m_ids.size() ? std::max(wanted.value(m_ids[row]), row + 1) : int(ids.size());
        insertBlock(row, ids, rows, row, end);
        for (int added = row; added < end; ++added)
            placed.insert(ids[added]);
        row = end - 1;
    }
    if (m_ids.size() > ids.size()) {
        beginRemoveRows({}, int(ids.size()), int(m_ids.size()) - 1);
        m_ids.resize(ids.size());
        m_rows.resize(ids.size());
        endRemoveRows();
    }
    if (count() != before)
        emit countChanged();
}

void RecordListModel::insertBlock(int at, const QList<QString>& ids, const QList<QVariant>& rows, int from, int to)
{
    beginInsertRows({}, at, at + (to - from) - 1);
    m_ids.insert(at, to - from, QString());
    m_rows.insert(at, to - from, QVariant());
    for (int row = from; row < to; ++row) {
        m_ids[at + row - from] = ids[row];
        m_rows[at + row - from] = rows[row];
    }
    endInsertRows();
}

void RecordListModel::updateRow(int row, const QVariant& value)
{
    if (m_rows[row] == value)
        return;
    QList<int> changed;
    for (int property = 0; property < m_record.propertyCount(); ++property) {
        const QMetaProperty field = m_record.property(property);
        if (field.readOnGadget(m_rows[row].constData()) != field.readOnGadget(value.constData()))
            changed.append(roleOf(property));
    }
    m_rows[row] = value;
    emit dataChanged(index(row), index(row), changed);
}

} // namespace zelvix
