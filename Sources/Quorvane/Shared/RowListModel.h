#pragma once

#include <QAbstractListModel>
#include <QSet>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <algorithm>
#include <vector>

namespace zelvix {

/// A list a screen shows, one record a row as `modelData` (a `Q_GADGET` value), with its
/// length as `count`. The records live in `RowList<Record>`; QML sees this type.
class RowListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by its screen model")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    using QAbstractListModel::QAbstractListModel;

    int count() const { return rowCount(); }
    QHash<int, QByteArray> roleNames() const override;

signals:
    void countChanged();

protected:
    static constexpr int recordRole = Qt::UserRole + 1;
};

/// The rows of `Record`s, each named by its `id` (a `QString`) and compared with `==`. A new
/// list updates the rows in place: the rows that left are removed, the new ones inserted,
/// a row that moved is moved and a changed row reports only itself, so a click that changes
/// one record leaves every other delegate as it is. Main thread.
template <typename Record> class RowList final : public RowListModel
{
public:
    using RowListModel::RowListModel;

    const std::vector<Record>& records() const { return m_records; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : int(m_records.size());
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != recordRole
            || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
            return {};
        return QVariant::fromValue(m_records[std::size_t(index.row())]);
    }

    void setRecords(std::vector<Record> records)
    {
        const std::size_t before = m_records.size();
        QSet<QString> kept;
        for (const Record& record : records)
            kept.insert(record.id);
        // From the end, so the rows before keep their numbers.
        for (std::size_t row = m_records.size(); row-- > 0;) {
            if (kept.contains(m_records[row].id))
                continue;
            beginRemoveRows({}, int(row), int(row));
            m_records.erase(m_records.begin() + std::ptrdiff_t(row));
            endRemoveRows();
        }
        for (std::size_t row = 0; row < records.size(); ++row) {
            Record& wanted = records[row];
            if (row >= m_records.size() || m_records[row].id != wanted.id)
                bringInto(row, wanted);
            if (!(m_records[row] == wanted)) {
                m_records[row] = std::move(wanted);
                emit dataChanged(index(int(row)), index(int(row)), {recordRole});
            }
        }
        // What is left past the end repeats an id the list already has.
        if (m_records.size() > records.size()) {
            beginRemoveRows({}, int(records.size()), int(m_records.size() - 1));
            m_records.resize(records.size());
            endRemoveRows();
        }
        if (m_records.size() != before)
            emit countChanged();
    }

private:
    /// Makes row `row` the one named like `wanted`: moved up from further down, else inserted.
    void bringInto(std::size_t row, const Record& wanted)
    {
        const auto later = std::find_if(m_records.begin() + std::ptrdiff_t(row), m_records.end(),
                                        [&wanted](const Record& listed) { return listed.id == wanted.id; });
        if (later == m_records.end()) {
            beginInsertRows({}, int(row), int(row));
            m_records.insert(m_records.begin() + std::ptrdiff_t(row), wanted);
            endInsertRows();
            return;
        }
        const int from = int(later - m_records.begin());
        beginMoveRows({}, from, from, {}, int(row));
        std::rotate(m_records.begin() + std::ptrdiff_t(row), later, later + 1);
        endMoveRows();
    }

    std::vector<Record> m_records;
};

} // namespace zelvix
