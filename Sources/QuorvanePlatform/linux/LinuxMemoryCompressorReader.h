#pragma once

#include "HostPaths.h"
#include "MemoryCompressorReader.h"

#include <functional>
#include <utility>

namespace zelvix::platform {

/// Linux compresses memory in two places: zswap (a compressed cache in front of swap)
/// and zram devices (compressed block devices used as swap). Both are summed.
/// zram: /sys/block/zram*/mm_stat (orig_data_size, compr_data_size, mem_used_total...).
/// zswap: the pool size and the original size, supplied by the caller from the memory
/// counters ("Zswap", "Zswapped"), because they live in /proc/meminfo.
class LinuxMemoryCompressorReader final : public MemoryCompressorReader
{
public:
    /// Compressed and original bytes held by zswap; absent when the kernel has none.
    using ZswapFigures = std::function<std::optional<std::pair<std::uint64_t, std::uint64_t>>()>;

    explicit LinuxMemoryCompressorReader(HostPaths paths = HostPaths(), ZswapFigures zswap = {},
                                         std::uint64_t pageSize = 0);
    std::optional<MemoryCompressorFigures> compressor() override;

    void setZswapFigures(ZswapFigures zswap) { m_zswap = std::move(zswap); }

private:
    HostPaths m_paths;
    ZswapFigures m_zswap;
    std::uint64_t m_pageSize;
};

} // namespace zelvix::platform
