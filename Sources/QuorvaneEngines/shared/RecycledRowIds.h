#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace zelvix {

/// Row ids for a `RecordList` whose entries come and go all the time (the processes of a
/// table sorted by use): an entry keeps its row id while it is listed, and one that comes in
/// takes the id of an entry that left in the same change (in the order the leavers stood),
/// else a new id. Merged by these ids, a newcomer changes the roles of a row whose delegate
/// lives on, instead of one delegate being destroyed and another built. Main thread.
class RecycledRowIds
{
public:
    /// The row id of each of `keys` (each entry's own identity, in the list's order); an
    /// entry listed twice is a newcomer the second time.
    QList<QString> assign(const QList<QString>& keys);

private:
    /// The keys listed last, in their order, with their row ids.
    QList<QString> m_keys;
    QHash<QString, QString> m_rowOfKey;
    quint64 m_nextRow = 0;
};

} // namespace zelvix
