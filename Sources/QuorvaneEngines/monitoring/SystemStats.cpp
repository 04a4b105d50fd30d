/*
 * Passes readings on to the shared collectors for processor, memory, power and network; the disk
 * figures alone are put together here, from a volume capacity reader. The class holds no data of
 * its own, so whatever a collector remembers between two calls is common to its callers.
 */
#include "monitoring/SystemStats.h"

#include "monitoring/MemoryCollector.h"
#include "monitoring/NetworkCollector.h"
#include "monitoring/PowerCollector.h"
#include "VolumeCapacityReader.h"

namespace zelvix {

// The load covers the time since the previous call by anyone, so two independent callers shorten
// each other's interval.
std::optional<CPUStats> SystemStats::cpuLoad()
{
    return ProcessorCollector::shared().cpuLoad();
}

std::optional<MemoryStats> SystemStats::memory()
{
    return MemoryCollector::shared().memory();
}

MemoryPressureLevel SystemStats::memoryPressureLevel()
{
    return MemoryCollector::shared().memoryPressureLevel();
}

std::optional<GPUStats> SystemStats::gpuStats()
{
    return MemoryCollector::shared().gpuStats();
}

std::optional<HardwareCompressionStats> SystemStats::hardwareCompressionStats()
{
    return MemoryCollector::shared().hardwareCompressionStats();
}

std::optional<double> SystemStats::uptime()
{
    return ProcessorCollector::shared().uptime();
}

LoadAverages SystemStats::loadAverage()
{
    return ProcessorCollector::shared().loadAverage();
}

ProcessAndThreadCounts SystemStats::systemProcessAndThreadCounts()
{
    return ProcessorCollector::shared().systemProcessAndThreadCounts();
}

QString SystemStats::cpuBrandString()
{
    return ProcessorCollector::shared().cpuBrandString();
}

CoreTopology SystemStats::cpuCoreTopology()
{
    return ProcessorCollector::shared().cpuCoreTopology();
}

std::optional<DiskStats> SystemStats::disk(const QString& volumePath, platform::VolumeCapacityReader& reader)
{
    const auto capacity = reader.capacity(volumePath);
    // Both figures must be there: a volume with a known total but no available figure gives
    // nothing, not a disk that looks full.
    if (!capacity || !capacity->availableForImportantUsage || !capacity->total)
        return std::nullopt;
    // Filled by position, available before total, so this order must follow the fields of
    // `DiskStats`.
    return DiskStats{*capacity->availableForImportantUsage, *capacity->total};
}

std::optional<DiskStats> SystemStats::disk(const QString& volumePath)
{
    return disk(volumePath, platform::VolumeCapacityReader::system());
}

std::optional<BatteryStats> SystemStats::battery()
{
    return PowerCollector::shared().battery();
}

std::optional<BatteryHealth> SystemStats::batteryHealth()
{
    return PowerCollector::shared().batteryHealth();
}

// As with the processor load, a call here ends the interval that the next caller's figure covers.
std::optional<NetworkThroughput> SystemStats::networkThroughput()
{
    return NetworkCollector::shared().networkThroughput();
}

NetworkInfo SystemStats::networkInfo()
{
    return NetworkCollector::shared().networkInfo();
}

std::vector<ListeningPortEntry> SystemStats::listeningPorts()
{
    return NetworkCollector::shared().listeningPorts();
}

QFuture<std::optional<double>> SystemStats::pingLatency(const QString& host)
{
    return NetworkCollector::shared().pingLatency(host);
}

} // namespace zelvix
