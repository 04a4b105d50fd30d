/*
 * Turns the host's memory counters into a snapshot. Both snapshot() and totals() read the counters
 * and map them through fromCounters(); totals() stops there, while snapshot() goes on to add
 * compressor and paging figures. Without counters there is no snapshot, but a missing compressor
 * or paging answer only leaves those fields at their defaults.
 */
#include "monitoring/HostVirtualMemorySource.h"

#include "MemoryCompressorReader.h"
#include "PagingActivityReader.h"

namespace zelvix {

HostVirtualMemorySource::HostVirtualMemorySource(platform::MemoryCounterReader counters,
                                                 platform::PagingActivityReader& paging,
                                                 platform::MemoryCompressorReader& compressor)
    : m_counters(std::move(counters)), m_paging(paging), m_compressor(compressor)
{
}

VirtualMemorySnapshot HostVirtualMemorySource::fromCounters(const platform::MemoryCounters& c)
{
    VirtualMemorySnapshot s;
    s.totalBytes = c.totalBytes;
    s.availableBytes = c.availableBytes;
    // A counter that is absent becomes 0 here, so it can't be told from a real zero later.
    s.freeBytes = c.freeBytes.value_or(0);
    s.activeBytes = c.activeBytes.value_or(0);
    s.inactiveBytes = c.inactiveBytes.value_or(0);
    s.wiredBytes = c.unevictableBytes.value_or(0);
    // The sum is used only when both lists are known, since one alone would understate the file
    // cache.
    s.fileBackedBytes = c.activeFileBytes && c.inactiveFileBytes ? *c.activeFileBytes + *c.inactiveFileBytes
                                                                 : c.cachedBytes.value_or(0);
    s.anonymousBytes = c.anonymousBytes.value_or(0);
    if (c.swapTotalBytes && c.swapFreeBytes) {
        s.swapTotalBytes = *c.swapTotalBytes;
        // Total 8 and free 3 give 5 in use; free above total gives 0 instead of a negative
        // difference.
        s.swapUsedBytes = *c.swapTotalBytes >= *c.swapFreeBytes ? *c.swapTotalBytes - *c.swapFreeBytes : 0;
    }
    s.partition = MemoryPartition::fromCounters(c);
    return s;
}

std::optional<VirtualMemorySnapshot> HostVirtualMemorySource::snapshot()
{
    const auto counters = m_counters.read();
    if (!counters)
        return std::nullopt;
    VirtualMemorySnapshot s = fromCounters(*counters);
    // With a partition, compressed is its zswap row, so the rows still add up to the total.
    if (!s.partition) {
        if (const auto compressor = m_compressor.compressor())
            s.compressedBytes = compressor->bytesUsed;
    }
    if (const auto paging = m_paging.paging()) {
        s.pageIns = paging->pageIns;
        s.pageOuts = paging->pageOuts;
    }
    return s;
}

std::optional<VirtualMemorySnapshot> HostVirtualMemorySource::totals()
{
    const auto counters = m_counters.read();
    if (!counters)
        return std::nullopt;
    return fromCounters(*counters);
}

} // namespace zelvix
