#include "RecordListModel.h"

#include <QMetaProperty>
#include <QSet>

#include <algorithm>

namespace zelvix {
namespace {

int roleOf(int property)
{
    return Qt::UserRole + 1 + property;
}

/// The members of a longest strictly increasing run through `places` (in their order).
QSet<int> placesInOrder(const QList<int>& places)
{
    // Patience sorting: `tails[k]` ends the best run of length k + 1 found so far.
    QList<int> tails;
    QList<int> before(places.size(), -1);
    for (int i = 0; i < places.size(); ++i) {
        const auto at = std::lower_bound(tails.cbegin(), tails.cend(), i,
                                         [&places](int held, int next) { return places[held] < places[next]; });
        const qsizetype length = at - tails.cbegin();
        if (length > 0)
            before[i] = tails[length - 1];
        if (length == tails.size())
            tails.append(i);
        else
            tails[length] = i;
    }
    QSet<int> run;
    for (int i = tails.isEmpty() ? -1 : tails.last(); i >= 0; i = before[i])
        run.insert(places[i]);
    return run;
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
    // An id listed twice: its first place is the one a shown row takes, a later one is new.
    QHash<QString, int> places;
    for (int row = 0; row < ids.size(); ++row) {
        if (!places.contains(ids[row]))
            places.insert(ids[row], row);
    }

    // The rows shown now that stay (the first of each id), with their places in the new list.
    QSet<QString> seen;
    QList<bool> stays(m_ids.size(), false);
    QList<int> stayingPlaces;
    for (int row = 0; row < m_ids.size(); ++row) {
        const auto place = places.constFind(m_ids[row]);
        if (place == places.cend() || seen.contains(m_ids[row]))
            continue;
        seen.insert(m_ids[row]);
        stays[row] = true;
        stayingPlaces.append(*place);
    }
    // The longest run of staying rows already in the new order keeps its place; the others
    // move between them, so their delegates live on. A new order of a long list (another sort)
    // would cost a signal per row: those rows go and come in again instead.
    const QSet<int> settled = placesInOrder(stayingPlaces);
    const bool moving = stayingPlaces.size() - settled.size() <= maximumMoves;
    if (!moving) {
        int staying = 0;
        for (int row = 0; row < m_ids.size(); ++row) {
            if (stays[row] && !settled.contains(stayingPlaces[staying++]))
                stays[row] = false;
        }
    }
    removeRowsNotStaying(stays);
    if (moving)
        moveIntoOrder(ids, places, settled);

    // The staying rows are in the new order now: the new ones go in between, in blocks.
    for (int row = 0; row < ids.size();) {
        if (row < m_ids.size() && m_ids[row] == ids[row]) {
            updateRow(row, rows[row]);
            ++row;
            continue;
        }
        const int end = row < m_ids.size() ? places.value(m_ids[row]) : int(ids.size());
        insertBlock(row, ids, rows, row, end);
        row = end;
    }
    if (count() != before)
        emit countChanged();
}

void RecordListModel::removeRowsNotStaying(const QList<bool>& stays)
{
    // In blocks, front to back, as the views see the rows at each step.
    int shown = 0;
    for (int row = 0; row < stays.size();) {
        if (stays[row]) {
            ++row;
            ++shown;
            continue;
        }
        int last = row;
        while (last + 1 < stays.size() && !stays[last + 1])
            ++last;
        beginRemoveRows({}, shown, shown + (last - row));
        m_ids.remove(shown, last - row + 1);
        m_rows.remove(shown, last - row + 1);
        endRemoveRows();
        row = last + 1;
    }
}

void RecordListModel::moveIntoOrder(const QList<QString>& ids, const QHash<QString, int>& places,
                                    const QSet<int>& settled)
{
    // In the new order, each row that is not settled goes right after the staying row before
    // it (or to the top): that row is settled or placed already, so the order holds behind it.
    QSet<QString> shown(m_ids.cbegin(), m_ids.cend());
    const QString* previous = nullptr;
    for (int place = 0; place < ids.size(); ++place) {
        const QString& id = ids[place];
        if (!shown.contains(id) || places.value(id) != place)
            continue;
        if (!settled.contains(place)) {
            const int from = int(m_ids.indexOf(id));
            const int to = previous ? int(m_ids.indexOf(*previous)) + 1 : 0;
            if (to != from && beginMoveRows({}, from, from, {}, to)) {
                const int at = from < to ? to - 1 : to;
                m_ids.move(from, at);
                m_rows.move(from, at);
                endMoveRows();
            }
        }
        previous = &id;
    }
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
