#pragma once

#include "texts/LocalizedKey.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace zelvix::LocalizedKeys {

/// One key of the lookup: its digest and its line in keys.txt.
struct KeyTableEntry
{
    std::uint64_t id;
    std::uint16_t index;
};

/// The lookup generated from keys.txt (LocalizedKeyTable.cpp in the build folder), the one unit
/// a new key recompiles.
/// Every name in file order.
std::span<const std::string_view> keyNames();
/// Every key, ordered by digest (no two alike).
std::span<const KeyTableEntry> keysById();

} // namespace zelvix::LocalizedKeys
