#pragma once

#include "monitoring/BatteryHealth.h"
#include "monitoring/BatteryStats.h"
#include "monitoring/CPUSample.h"
#include "monitoring/CPUStats.h"
#include "monitoring/DiskStats.h"
#include "monitoring/GPUStats.h"
#include "monitoring/HardwareCompressionStats.h"
#include "monitoring/ListeningPortEntry.h"
#include "monitoring/LoadAverages.h"
#include "monitoring/MemoryPressureLevel.h"
#include "monitoring/MemoryStats.h"
#include "monitoring/NetworkInfo.h"
#include "monitoring/NetworkThroughput.h"
#include "monitoring/ProcessorCollector.h"

#include <QFuture>

#include <optional>
#include <vector>

namespace zelvix {

namespace platform {
class VolumeCapacityReader;
}

/// The system collectors, as static synchronous operations over this machine. Each reads
/// afresh, except the processor load and the network throughput, which measure since the
/// previous call (shared by all callers). None reports an error: a collector that cannot
/// measure gives nothing, an empty list or its named default. They block: call them off
/// the main thread.
class SystemStats
{
public:
    using Ticks = CPUTicks;

    static std::optional<CPUStats> cpuLoad();
    static std::optional<MemoryStats> memory();
    static MemoryPressureLevel memoryPressureLevel();
    static std::optional<GPUStats> gpuStats();
    static std::optional<HardwareCompressionStats> hardwareCompressionStats();
    static std::optional<double> uptime();
    static LoadAverages loadAverage();
    static ProcessAndThreadCounts systemProcessAndThreadCounts();
    static QString cpuBrandString();
    static CoreTopology cpuCoreTopology();

    /// The volume holding `volumePath`.
    static std::optional<DiskStats> disk(const QString& volumePath);
    static std::optional<DiskStats> disk(const QString& volumePath, platform::VolumeCapacityReader& reader);
    static std::optional<BatteryStats> battery();
    static std::optional<BatteryHealth> batteryHealth();
    static std::optional<NetworkThroughput> networkThroughput();
    static NetworkInfo networkInfo();
    static std::vector<ListeningPortEntry> listeningPorts();
    /// Milliseconds of one ping, measured on the thread pool.
    static QFuture<std::optional<double>> pingLatency(const QString& host);
};

} // namespace zelvix
