#include "MemoryCollector.h"

#include "GraphicsAcceleratorReader.h"
#include "HostVirtualMemorySource.h"
#include "MemoryCompressorReader.h"
#include "MemoryPressureReader.h"
#include "PagingActivityReader.h"

#include <QVariant>

namespace zelvix {

namespace {

template <typename T> T numberOr0(const QVariantMap& map, const QString& key)
{
    const QVariant v = map.value(key);
    if (!v.isValid())
        return T(0);
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Long:
    case QMetaType::ULong:
        break;
    default:
        return T(0);
    }
    if constexpr (std::is_floating_point_v<T>)
        return T(v.toDouble());
    else
        return v.typeId() == QMetaType::Double ? T(v.toDouble() < 0 ? 0 : v.toDouble()) : T(v.toULongLong());
}

} // namespace

MemoryCollector::MemoryCollector(VirtualMemorySource& memory, platform::MemoryPressureReader& pressure,
                                 platform::GraphicsAcceleratorReader& graphics,
                                 platform::MemoryCompressorReader& compressor)
    : m_memory(memory), m_pressure(pressure), m_graphics(graphics), m_compressor(compressor)
{
}

MemoryCollector& MemoryCollector::shared()
{
    static HostVirtualMemorySource memory(platform::MemoryCounterReader(),
                                          platform::PagingActivityReader::system(),
                                          platform::MemoryCompressorReader::system());
    static MemoryCollector collector(memory, platform::MemoryPressureReader::system(),
                                     platform::GraphicsAcceleratorReader::system(),
                                     platform::MemoryCompressorReader::system());
    return collector;
}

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
    stats.appMemoryBytes = vm->activeBytes + vm->wiredBytes;
    stats.compressedBytes = vm->compressedBytes;
    stats.fileCacheBytes = vm->fileBackedBytes;
    stats.appHeapBytes = vm->anonymousBytes;
    stats.purgeableBytes = vm->purgeableBytes;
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
    if (vm->swapUsedBytes && vm->swapTotalBytes) {
        stats.swapUsedBytes = vm->swapUsedBytes;
        stats.swapTotalBytes = vm->swapTotalBytes;
    }
    stats.gpuStats = gpuStats();
    stats.compressionStats = hardwareCompressionStats();
    stats.pressureLevel = memoryPressureLevel();
    return stats;
}

std::optional<MemoryCollector::Availability> MemoryCollector::availability()
{
    const auto vm = m_memory.totals();
    if (!vm)
        return std::nullopt;
    return Availability{vm->totalBytes, vm->availableOrEstimate()};
}

std::optional<GPUStats> MemoryCollector::gpuStats()
{
    for (const auto& statistics : m_graphics.performanceStatistics()) {
        if (!statistics)
            continue;
        GPUStats gpu;
        gpu.allocatedMemoryBytes =
            numberOr0<std::uint64_t>(*statistics, QStringLiteral("Alloc system memory"));
        gpu.inUseMemoryBytes = numberOr0<std::uint64_t>(*statistics, QStringLiteral("In use system memory"));
        gpu.deviceUtilizationPercent = numberOr0<double>(*statistics, QStringLiteral("Device Utilization %"));
        gpu.rendererUtilizationPercent =
            numberOr0<double>(*statistics, QStringLiteral("Renderer Utilization %"));
        gpu.tilerUtilizationPercent = numberOr0<double>(*statistics, QStringLiteral("Tiler Utilization %"));
        if (gpu.allocatedMemoryBytes != 0 || gpu.deviceUtilizationPercent > 0)
            return gpu;
    }
    return std::nullopt;
}

std::optional<HardwareCompressionStats> MemoryCollector::hardwareCompressionStats()
{
    const auto figures = m_compressor.compressor();
    if (!figures || figures->bytesUsed == 0 || figures->pagesCompressed == 0)
        return std::nullopt;
    const std::uint64_t pageSize = figures->pageSize.value_or(fallbackPageSize);
    const std::uint64_t uncompressed = figures->pagesCompressed * pageSize;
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
