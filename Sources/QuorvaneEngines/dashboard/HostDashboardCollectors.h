#pragma once

#include "dashboard/DashboardCollectors.h"

namespace zelvix {

/// The collectors of this machine: `SystemStats`, `SMCReader`, `SMCFanReader` and the
/// shared `ProcessList`.
class HostDashboardCollectors final : public DashboardCollectors
{
public:
    std::optional<MemoryStats> memory() override;
    std::optional<CPUStats> cpuLoad() override;
    std::optional<NetworkThroughput> networkThroughput() override;
    std::optional<DiskStats> disk(const QString& volumePath) override;
    std::optional<BatteryStats> battery() override;
    std::optional<BatteryHealth> batteryHealth() override;
    PowerSample power() override;
    /// `unknown`: this layer has no thermal-state source of its own yet.
    ThermalLevel thermalLevel() override;
    std::optional<double> cpuTemperatureCelsius() override;
    std::optional<double> uptime() override;
    std::vector<ProcessInfoEntry> topProcesses(ProcessSortMode mode, int limit) override;
    std::vector<FanReading> fans() override;
    void invalidateProcessCache() override;
};

} // namespace zelvix
