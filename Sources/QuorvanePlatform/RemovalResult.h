#pragma once

#include <cstdint>

namespace zelvix::platform {

/// What a removal really achieved. Failures are counted, never thrown.
struct RemovalResult
{
    /// Logical sizes of the regular files unlinked, each file once however many of its
    /// hard links were removed; folders and links add nothing.
    std::int64_t removedBytes = 0;
    /// Files, links and folders removed.
    std::int64_t removedItems = 0;
    /// Entries that could not be removed or read.
    std::int64_t failures = 0;
    /// True when the item asked for is gone (for a folder: with everything in it).
    bool removed = false;

    RemovalResult& operator+=(const RemovalResult& other)
    {
        removedBytes += other.removedBytes;
        removedItems += other.removedItems;
        failures += other.failures;
        return *this;
    }
};

} // namespace zelvix::platform
