#pragma once

#include "monitoring/BatteryHealth.h"
#include "monitoring/BatteryStats.h"
#include "monitoring/CPUStats.h"
#include "monitoring/DiskStats.h"
#include "monitoring/FanReading.h"
#include "monitoring/MemoryStats.h"
#include "monitoring/NetworkThroughput.h"
#include "monitoring/PowerCollector.h"
#include "monitoring/ProcessInfoEntry.h"
#include "monitoring/ProcessSortMode.h"
#include "monitoring/ThermalLevel.h"

#include <QString>

#include <optional>
#include <vector>

namespace zelvix {

/// The collectors the dashboard state samples. Each gives nothing (or an empty list) when
/// it cannot measure; none reports an error. The fast samples, the process list and the
/// fans are taken on a worker; the six single reads of the slow refresh on the main
/// thread. Implementations are thread-safe.
class DashboardCollectors
{
public:
    virtual ~DashboardCollectors() = default;

    virtual std::optional<MemoryStats> memory() = 0;
    virtual std::optional<CPUStats> cpuLoad() = 0;
    virtual std::optional<NetworkThroughput> networkThroughput() = 0;

    virtual std::optional<DiskStats> disk(const QString& volumePath) = 0;
    virtual std::optional<BatteryStats> battery() = 0;
    virtual std::optional<BatteryHealth> batteryHealth() = 0;
    /// Charge and health of one reading; collectors that can read both at once do.
    virtual PowerSample power() { return {battery(), batteryHealth()}; }
    virtual ThermalLevel thermalLevel() = 0;
    virtual std::optional<double> cpuTemperatureCelsius() = 0;
    virtual std::optional<double> uptime() = 0;

    /// The process list's top entries by `mode`, at most `limit`, without their descriptor
    /// counts (which the process inspector reads when it opens).
    virtual std::vector<ProcessInfoEntry> topProcesses(ProcessSortMode mode, int limit) = 0;
    virtual std::vector<FanReading> fans() = 0;
    /// Drops the process list's cached sample, so the next request samples afresh.
    virtual void invalidateProcessCache() = 0;
};

} // namespace zelvix
