#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zelvix::SweeperSelection {

// The selection of a sweeper list whose records carry `isSelected`: the same rules on every
// tab. Main thread, like the lists.

/// True when the list is not empty and every record is selected.
template <typename Item> bool allSelected(const std::vector<Item>& items)
{
    return !items.empty() &&
           std::all_of(items.begin(), items.end(), [](const Item& item) { return item.isSelected; });
}

/// Selects every record, or none when all were selected.
template <typename Item> void toggleAll(std::vector<Item>& items)
{
    const bool select = !allSelected(items);
    for (Item& item : items)
        item.isSelected = select;
}

/// Flips the record at `index`; false (nothing changed) for an index outside the list.
template <typename Item> bool toggleAt(std::vector<Item>& items, int index)
{
    if (index < 0 || std::size_t(index) >= items.size())
        return false;
    items[std::size_t(index)].isSelected = !items[std::size_t(index)].isSelected;
    return true;
}

/// The sum of `bytes` over the records, or over the selected ones only.
template <typename Item>
std::int64_t sum(const std::vector<Item>& items, std::int64_t Item::*bytes, bool selectedOnly)
{
    std::int64_t total = 0;
    for (const Item& item : items) {
        if (!selectedOnly || item.isSelected)
            total += item.*bytes;
    }
    return total;
}

} // namespace zelvix::SweeperSelection
