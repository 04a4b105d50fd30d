/*
 * Answers the dashboard's questions by forwarding each to the reader that measures it, and holds
 * no samples of its own. Power and process rows come from shared instances, and most other figures
 * from `SystemStats`. An empty optional from a reader is passed on unchanged, so the caller must
 * handle a missing figure.
 */
#include "dashboard/HostDashboardCollectors.h"

#include "monitoring/PowerCollector.h"
#include "monitoring/ProcessList.h"
#include "monitoring/SMCFanReader.h"
#include "monitoring/SMCReader.h"
#include "monitoring/SystemStats.h"
#include "ThermalStateReader.h"

namespace zelvix {

std::optional<MemoryStats> HostDashboardCollectors::memory()
{
    return SystemStats::memory();
}

std::optional<CPUStats> HostDashboardCollectors::cpuLoad()
{
    return SystemStats::cpuLoad();
}

std::optional<NetworkThroughput> HostDashboardCollectors::networkThroughput()
{
    return SystemStats::networkThroughput();
}

std::optional<DiskStats> HostDashboardCollectors::disk(const QString& volumePath)
{
    return SystemStats::disk(volumePath);
}

std::optional<BatteryStats> HostDashboardCollectors::battery()
{
    return SystemStats::battery();
}

std::optional<BatteryHealth> HostDashboardCollectors::batteryHealth()
{
    return SystemStats::batteryHealth();
}

PowerSample HostDashboardCollectors::power()
{
    return PowerCollector::shared().sample();
}

ThermalLevel HostDashboardCollectors::thermalLevel()
{
    // The two enums are matched case by case, so their numeric values need not agree. There is no
    // default: a value outside the four cases leaves the switch and becomes `unknown`.
    switch (platform::ThermalStateReader::system().thermalState()) {
    case platform::ThermalState::nominal: return ThermalLevel::nominal;
    case platform::ThermalState::fair: return ThermalLevel::fair;
    case platform::ThermalState::serious: return ThermalLevel::serious;
    case platform::ThermalState::critical: return ThermalLevel::critical;
    }
    return ThermalLevel::unknown;
}

std::optional<double> HostDashboardCollectors::cpuTemperatureCelsius()
{
    return SMCReader::experimentalCPUTemperatureCelsius();
}

std::optional<double> HostDashboardCollectors::uptime()
{
    return SystemStats::uptime();
}

std::vector<ProcessInfoEntry> HostDashboardCollectors::topProcesses(ProcessSortMode mode, int limit)
{
    // No list of the window shows a row's descriptors; the inspector reads its process's own.
    return ProcessList::shared().top(mode, limit, ProcessList::RowFigures::withoutDescriptors);
}

std::vector<FanReading> HostDashboardCollectors::fans()
{
    return SMCFanReader::readAll();
}

void HostDashboardCollectors::invalidateProcessCache()
{
    // Acts on the same shared list that `topProcesses` reads, so it affects every user of that
    // list and not just this object.
    ProcessList::shared().invalidateCache();
}

} // namespace zelvix
