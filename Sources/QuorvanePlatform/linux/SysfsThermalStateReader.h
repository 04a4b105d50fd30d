#pragma once

#include "HostPaths.h"
#include "ThermalStateReader.h"

namespace zelvix::platform {

/// The thermal state from /sys/class/thermal: each zone's `temp` against its trip
/// points (`trip_point_N_type`, `trip_point_N_temp`, millidegrees). A zone at or above a
/// "critical" or "hot" trip is critical, at or above a "passive" trip (where the kernel
/// starts throttling) serious, within 10 °C below a passive trip fair; the hottest zone
/// decides. Trip points at or below 0 °C are ignored (drivers use them for "unset").
/// Without zones or trip points the state is nominal.
class SysfsThermalStateReader final : public ThermalStateReader
{
public:
    explicit SysfsThermalStateReader(HostPaths paths = HostPaths());

    ThermalState thermalState() override;

private:
    HostPaths m_paths;
};

} // namespace zelvix::platform
