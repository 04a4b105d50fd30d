/*
 * Cuts the kernel's memory counters into rows by handing out the total in a fixed order: each row
 * is taken from what is left, and the last one receives the remainder.
 */
#include "monitoring/MemoryPartition.h"

#include <algorithm>

namespace zelvix {
namespace {

std::uint64_t sum(std::initializer_list<std::optional<quint64>> counters)
{
    std::uint64_t total = 0;
    for (const auto& counter : counters)
        total += counter.value_or(0);
    return total;
}

/// Takes up to `wanted` from `left` and answers what was taken.
std::uint64_t take(std::uint64_t& left, std::uint64_t wanted)
{
    const std::uint64_t taken = std::min(left, wanted);
    left -= taken;
    return taken;
}

} // namespace

std::optional<MemoryPartition> MemoryPartition::fromCounters(const platform::MemoryCounters& c)
{
    if (!c.activeAnonymousBytes || !c.inactiveAnonymousBytes || !c.activeFileBytes || !c.inactiveFileBytes)
        return std::nullopt;
    const std::uint64_t files = *c.activeFileBytes + *c.inactiveFileBytes;
    std::uint64_t left = c.totalBytes;
    MemoryPartition p;
    // With a total of 100, 60 anonymous and 45 file bytes, this row gets 60, the cached row 40 and
    // the later ones 0.
    p.applicationBytes = take(left, *c.activeAnonymousBytes + *c.inactiveAnonymousBytes);
    p.cachedFileBytes = take(left, files + c.slabReclaimableBytes.value_or(0));
    p.compressedBytes = take(left, c.zswapBytes.value_or(0));
    p.freeBytes = take(left, c.freeBytes.value_or(0));
    p.wiredBytes = left;
    const std::uint64_t pinned = sum({c.mappedBytes, c.dirtyBytes, c.writebackBytes});
    // A page can count as both mapped and dirty, so the pinned sum may exceed the file pages; the
    // test keeps the unsigned subtraction from wrapping.
    p.reclaimableFileCacheBytes = files > pinned ? files - pinned : 0;
    return p;
}

} // namespace zelvix
