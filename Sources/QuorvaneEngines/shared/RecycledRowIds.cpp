/*
 * Assigns in two passes: ids of departed keys are gathered first, then the new list takes kept,
 * freed or fresh ids.
 */
#include "shared/RecycledRowIds.h"

#include <QSet>

namespace zelvix {

QList<QString> RecycledRowIds::assign(const QList<QString>& keys)
{
    const QSet<QString> listed(keys.cbegin(), keys.cend());
    QList<QString> freed;
    QSet<QString> left;
    for (const QString& key : std::as_const(m_keys)) {
        // A departed key that was listed twice frees its id once, or two newcomers would share it.
        if (!listed.contains(key) && !left.contains(key)) {
            left.insert(key);
            freed.append(m_rowOfKey.value(key));
        }
    }
    QList<QString> rows;
    rows.reserve(keys.size());
    QHash<QString, QString> rowOfKey;
    qsizetype reused = 0;
    for (const QString& key : keys) {
        // After A, B, C held 0, 1, 2, the list A, D, E gives 0, 1, 2.
        const bool again = rowOfKey.contains(key);
        const auto kept = m_rowOfKey.constFind(key);
        const QString row = !again && kept != m_rowOfKey.cend() ? *kept
                            : reused < freed.size()            ? freed[reused++]
                                                               : QString::number(m_nextRow++);
        if (!again)
            rowOfKey.insert(key, row);
        rows.append(row);
    }
    m_keys = keys;
    m_rowOfKey = std::move(rowOfKey);
    return rows;
}

} // namespace zelvix
