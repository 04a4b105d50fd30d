#pragma once

#include <QVariant>
#include <QVariantList>

#include <vector>

namespace zelvix {

/// The records as a list of the value type `Item` made from each.
template <typename Item, typename Record> QVariantList listOf(const std::vector<Record>& records)
{
    QVariantList list;
    list.reserve(qsizetype(records.size()));
    for (const Record& record : records)
        list.append(QVariant::fromValue(Item(record)));
    return list;
}

} // namespace zelvix
