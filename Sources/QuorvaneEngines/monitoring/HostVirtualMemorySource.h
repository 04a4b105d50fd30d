#pragma once

#include "MemoryCounterReader.h"
#include "monitoring/VirtualMemorySnapshot.h"

namespace zelvix {

namespace platform {
class MemoryCompressorReader;
class PagingActivityReader;
} // namespace platform

/// The memory counters of the host, mapped onto the collector's figures:
/// available = the kernel's MemAvailable estimate; free, active and inactive as counted;
/// wired = unevictable (locked) pages; compressed = what zswap's pool and zram devices
/// occupy; file cache = file-backed pages on the active and inactive lists (Cached when
/// the kernel does not split them); app heap = anonymous pages; purgeable = 0 (Linux has
/// no purgeable pages); page-ins and page-outs in pages from the paging counters; swap in
/// use = SwapTotal − SwapFree. Where the kernel splits its page lists, the snapshot also
/// carries the `MemoryPartition` the breakdown is drawn from (README.md beside this file).
class HostVirtualMemorySource final : public VirtualMemorySource
{
public:
    HostVirtualMemorySource(platform::MemoryCounterReader counters, platform::PagingActivityReader& paging,
                            platform::MemoryCompressorReader& compressor);
    std::optional<VirtualMemorySnapshot> snapshot() override;
    /// The counters alone: one read of `/proc/meminfo`, without the compressor and paging.
    std::optional<VirtualMemorySnapshot> totals() override;

    /// The snapshot for counters already read.
    static VirtualMemorySnapshot fromCounters(const platform::MemoryCounters& counters);

private:
    platform::MemoryCounterReader m_counters;
    platform::PagingActivityReader& m_paging;
    platform::MemoryCompressorReader& m_compressor;
};

} // namespace zelvix
