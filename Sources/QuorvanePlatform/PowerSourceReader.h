#pragma once

#include <QVariantMap>

#include <optional>
#include <vector>

namespace zelvix::platform {

/// The machine's power sources, described with the power-source and battery-registry key
/// names the monitoring code reads ("Current Capacity", "Max Capacity", "Is Charging",
/// "Time to Empty", "Time to Full Charge", "Power Source State", "BatteryHealth";
/// "CycleCount", "Temperature", "DesignCapacity", "NominalChargeCapacity", "MaxCapacity",
/// "InstantAmperage", "Voltage"). Any thread; every call reads afresh.
class PowerSourceReader
{
public:
    virtual ~PowerSourceReader() = default;

    /// One description per power source (batteries and UPSs, not adapters), in the
    /// system's order; absent when the power-source information cannot be read at all.
    virtual std::optional<std::vector<QVariantMap>> powerSources() = 0;

    /// The battery controller's properties; absent when there is none.
    virtual std::optional<QVariantMap> batteryControllerProperties() = 0;

    static PowerSourceReader& system();
};

} // namespace zelvix::platform
