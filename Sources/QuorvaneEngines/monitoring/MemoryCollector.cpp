/*
 * Combines separate readers into memory figures. memory() takes one snapshot, lets a partition
 * override the breakdown rows, then adds graphics, compressor and pressure results; availability()
 * uses only the cheaper totals. The collector keeps references to its sources, so these must
 * outlive it. A failed memory read ends the call with no result, while absent graphics or
 * compressor figures leave the rest usable.
 */
#include "monitoring/MemoryCollector.h"

#include "GraphicsAcceleratorReader.h"
#include "monitoring/HostVirtualMemorySource.h"
#include "MemoryCompressorReader.h"
#include "MemoryPressureReader.h"
#include "PagingActivityReader.h"

namespace zelvix {

MemoryCollector::MemoryCollector(VirtualMemorySource& memory, platform::MemoryPressureReader& pressure,
                                 platform::GraphicsAcceleratorReader& graphics,
                                 platform::MemoryCompressorReader& compressor)
    : m_memory(memory), m_pressure(pressure), m_graphics(graphics), m_compressor(compressor)
{
}

MemoryCollector& MemoryCollector::shared()
{
    // Declared before the collector that refers to it: function statics are destroyed in reverse
    // order, so the source outlives the collector.
    static HostVirtualMemorySource memory(platform::MemoryCounterReader(),
                                          platform::PagingActivityReader::system(),
                                          platform::MemoryCompressorReader::system());
    static MemoryCollector collector(memory, platform::MemoryPressureReader::system(),
                                     platform::GraphicsAcceleratorReader::system(),
                                     platform::MemoryCompressorReader::system());
    return collector;
}

// Compares for equality, not by threshold, so a value between or above the two named levels counts
// as normal. An absent value stays unknown and is not reported as normal.
MemoryPressureLevel MemoryCollector::pressureLevelFromKernelValue(std::optional<int> value)
{
    if (!value)
        return MemoryPressureLevel::unknown;
    if (*value == platform::MemoryPressureReader::critical)
        return MemoryPressureLevel::critical;
    if (*value == platform::MemoryPressureReader::warning)
        return MemoryPressureLevel::warning;
    return MemoryPressureLevel::normal;
}

MemoryPressureLevel MemoryCollector::memoryPressureLevel()
{
    return pressureLevelFromKernelValue(m_pressure.pressureLevel());
}

std::optional<MemoryStats> MemoryCollector::memory()
{
    const auto vm = m_memory.snapshot();
    if (!vm)
        return std::nullopt;
    MemoryStats stats;
    stats.totalBytes = vm->totalBytes;
    stats.freeBytes = vm->freeBytes;
    stats.inactiveBytes = vm->inactiveBytes;
    stats.activeBytes = vm->activeBytes;
    stats.wiredBytes = vm->wiredBytes;
    stats.availableBytes = vm->availableOrEstimate();
    // Stands only when there is no partition: active 6 and wired 2 give 8.
    stats.appMemoryBytes = vm->activeBytes + vm->wiredBytes;
    stats.compressedBytes = vm->compressedBytes;
    stats.fileCacheBytes = vm->fileBackedBytes;
    stats.appHeapBytes = vm->anonymousBytes;
    stats.purgeableBytes = vm->purgeableBytes;
    // A partition replaces the breakdown rows as a set, so that they come from one consistent
    // split and not from a mix with the plain counters. The total, available, active and app heap
    // figures keep their values from above.
    if (const auto& p = vm->partition) {
        // The kernel's inactive lists hold anonymous and file pages alike, which the rows
        // below already count; an inactive row of its own would count them twice.
        stats.appMemoryBytes = p->applicationBytes;
        stats.fileCacheBytes = p->cachedFileBytes;
        stats.compressedBytes = p->compressedBytes;
        stats.freeBytes = p->freeBytes;
        stats.wiredBytes = p->wiredBytes;
        stats.inactiveBytes = 0;
        stats.reclaimableBytes = p->reclaimableFileCacheBytes;
    }
    stats.pageIns = vm->pageIns;
    stats.pageOuts = vm->pageOuts;
    // Swap figures are passed on as a pair or not at all, so a used figure never appears without
    // its total.
    if (vm->swapUsedBytes && vm->swapTotalBytes) {
        stats.swapUsedBytes = vm->swapUsedBytes;
        stats.swapTotalBytes = vm->swapTotalBytes;
    }
    // These are separate reads made after the snapshot, so their figures can belong to a slightly
    // later moment than the rows above.
    stats.gpuStats = gpuStats();
    stats.compressionStats = hardwareCompressionStats();
    stats.pressureLevel = memoryPressureLevel();
    return stats;
}

// Applies the same availableOrEstimate() rule as memory(), so the two methods derive the available
// figure alike.
std::optional<MemoryCollector::Availability> MemoryCollector::availability()
{
    const auto vm = m_memory.totals();
    if (!vm)
        return std::nullopt;
    return Availability{vm->totalBytes, vm->availableOrEstimate()};
}

// Returns the first accelerator that shows activity, in the reader's order, and never adds several
// together. Entries without statistics are passed over, and figures an accelerator does not report
// count as 0.
std::optional<GPUStats> MemoryCollector::gpuStats()
{
    for (const auto& statistics : m_graphics.performanceStatistics()) {
        if (!statistics)
            continue;
        GPUStats gpu;
        gpu.allocatedMemoryBytes = statistics->allocatedSystemMemoryBytes.value_or(0);
        gpu.inUseMemoryBytes = statistics->inUseSystemMemoryBytes.value_or(0);
        gpu.deviceUtilizationPercent = statistics->deviceUtilizationPercent.value_or(0);
        gpu.rendererUtilizationPercent = statistics->rendererUtilizationPercent.value_or(0);
        gpu.tilerUtilizationPercent = statistics->tilerUtilizationPercent.value_or(0);
        // Allocated memory or device load is enough to qualify. An accelerator with only renderer
        // or tiler load is skipped, and the search goes on to the next.
        if (gpu.allocatedMemoryBytes != 0 || gpu.deviceUtilizationPercent > 0)
            return gpu;
    }
    return std::nullopt;
}

std::optional<HardwareCompressionStats> MemoryCollector::hardwareCompressionStats()
{
    const auto figures = m_compressor.compressor();
    // An idle compressor has no meaningful ratio, and zero bytes used would make the division
    // below divide by zero.
    if (!figures || figures->bytesUsed == 0 || figures->pagesCompressed == 0)
        return std::nullopt;
    const std::uint64_t pageSize = figures->pageSize.value_or(fallbackPageSize);
    // With 1000 pages of 16384 bytes this is 16384000; if they occupy 4096000 bytes, the ratio is
    // 4 and 12288000 bytes are saved.
    const std::uint64_t uncompressed = figures->pagesCompressed * pageSize;
    // Keeps the ratio at 1 or more and the unsigned saved figure from wrapping. Equal sizes pass,
    // with ratio 1 and nothing saved.
    if (uncompressed < figures->bytesUsed)
        return std::nullopt;
    HardwareCompressionStats stats;
    stats.compressedBytes = figures->bytesUsed;
    stats.uncompressedBytes = uncompressed;
    stats.ratio = double(uncompressed) / double(figures->bytesUsed);
    stats.savedBytes = uncompressed - figures->bytesUsed;
    return stats;
}

} // namespace zelvix
