#pragma once

#include "MemoryCounters.h"

#include <cstdint>
#include <optional>

namespace zelvix {

/// The host's physical memory cut into rows that never overlap and always add up to the
/// total, from Linux's own counters (the mapping and its reasons: README.md beside this file).
struct MemoryPartition
{
    /// Anonymous pages of processes, shared memory and tmpfs included.
    std::uint64_t applicationBytes = 0;
    /// File pages on the active and inactive lists plus reclaimable kernel slab.
    std::uint64_t cachedFileBytes = 0;
    /// zswap's compressed pool.
    std::uint64_t compressedBytes = 0;
    std::uint64_t freeBytes = 0;
    /// The rest: unreclaimable slab, kernel stacks, page tables, the huge-page pool, locked
    /// pages and whatever no counter lists.
    std::uint64_t wiredBytes = 0;
    /// What dropping the page cache really frees: file pages that are neither mapped into a
    /// process, nor dirty, nor being written back.
    std::uint64_t reclaimableFileCacheBytes = 0;

    /// Absent when the kernel does not split its page lists into anonymous and file pages.
    /// Counters are read one after another, so their sum can pass the total by a few pages:
    /// each row then takes at most what the rows before it left, and wired what is left.
    static std::optional<MemoryPartition> fromCounters(const platform::MemoryCounters& counters);

    friend bool operator==(const MemoryPartition&, const MemoryPartition&) = default;
};

} // namespace zelvix
