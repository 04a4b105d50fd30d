/*
 * Turns each fresh list into by-place changes of the held rows: surplus rows go first, the kept
 * ones are compared one by one, and further ones are appended. Views get the row signals before
 * recordsChanged, and countChanged follows only when the size differs.
 */
#include "GuardRecordRows.h"

namespace zelvix {
namespace {

constexpr int recordRole = Qt::UserRole + 1;

} // namespace

void GuardRecordRows::placeHeld(const QVariantList& records)
{
    if (records == m_records)
        return;
    const int before = count();
    // With 5 rows held and 3 given, kept is 3 and rows 3 to 4 are removed; with 2 held and 5
    // given, rows 2 to 4 are inserted.
    const int kept = int(std::min(m_records.size(), records.size()));
    if (records.size() < m_records.size()) {
        beginRemoveRows({}, kept, before - 1);
        m_records.resize(kept);
        endRemoveRows();
    }
    for (int row = 0; row < kept; ++row) {
        if (m_records[row] == records[row])
            continue;
        m_records[row] = records[row];
        emit dataChanged(index(row), index(row), {recordRole});
    }
    if (records.size() > kept) {
        beginInsertRows({}, kept, int(records.size()) - 1);
        m_records.append(records.mid(kept));
        endInsertRows();
    }
    emit recordsChanged();
    if (count() != before)
        emit countChanged();
}

int GuardRecordRows::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

QVariant GuardRecordRows::data(const QModelIndex& index, int role) const
{
    if (role != recordRole || !checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    return m_records[index.row()];
}

QHash<int, QByteArray> GuardRecordRows::roleNames() const
{
    return {{recordRole, "record"}};
}

} // namespace zelvix
