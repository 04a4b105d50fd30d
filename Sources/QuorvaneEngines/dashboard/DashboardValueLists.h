#pragma once

#include <QList>

#include <vector>

namespace zelvix {

/// The records as a typed list of the value type `Item` made from each.
template <typename Item, typename Record> QList<Item> listOf(const std::vector<Record>& records)
{
    QList<Item> list;
    list.reserve(qsizetype(records.size()));
    for (const Record& record : records)
        list.append(Item(record));
    return list;
}

} // namespace zelvix
