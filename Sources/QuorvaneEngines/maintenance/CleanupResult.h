#pragma once

#include <cstddef>
#include <cstdint>

namespace zelvix {

/// A count of removed or moved items (platform width).
using ItemCount = std::ptrdiff_t;

/// What a cleaner freed: bytes and the number of items (files, databases, leftovers).
struct CleanupResult
{
    std::int64_t freedBytes = 0;
    ItemCount count = 0;

    bool operator==(const CleanupResult&) const = default;
};

} // namespace zelvix
