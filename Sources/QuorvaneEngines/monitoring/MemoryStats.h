#pragma once

#include "monitoring/GPUStats.h"
#include "monitoring/HardwareCompressionStats.h"
#include "monitoring/MemoryPressureLevel.h"

#include <cstdint>
#include <optional>

namespace zelvix {

/// One memory sample, built by `SystemStats::memory()`. Sizes are bytes; the page-ins and
/// page-outs are cumulative page counts.
struct MemoryStats
{
    /// Installed physical memory.
    std::uint64_t totalBytes = 0;
    /// Memory available to programs without swapping.
    std::uint64_t availableBytes = 0;
    std::uint64_t freeBytes = 0;
    std::uint64_t inactiveBytes = 0;
    std::uint64_t activeBytes = 0;
    /// Memory that cannot be paged out.
    std::uint64_t wiredBytes = 0;
    /// Memory the compressor occupies.
    std::uint64_t compressedBytes = 0;
    /// Active plus wired; on Linux the processes' anonymous memory.
    std::uint64_t appMemoryBytes = 0;
    /// Absent together when the swap figures cannot be read.
    std::optional<std::uint64_t> swapUsedBytes;
    std::optional<std::uint64_t> swapTotalBytes;
    std::uint64_t pageIns = 0;
    std::uint64_t pageOuts = 0;
    MemoryPressureLevel pressureLevel = MemoryPressureLevel::unknown;
    std::optional<GPUStats> gpuStats;
    std::optional<HardwareCompressionStats> compressionStats;
    /// File-backed pages.
    std::uint64_t fileCacheBytes = 0;
    /// Anonymous pages.
    std::uint64_t appHeapBytes = 0;
    std::uint64_t purgeableBytes = 0;
    /// What a purge of the disk cache frees (on Linux the clean, unmapped file pages); absent
    /// where the counters give no such figure.
    std::optional<std::uint64_t> reclaimableBytes;

    friend bool operator==(const MemoryStats&, const MemoryStats&) = default;
};

} // namespace zelvix
