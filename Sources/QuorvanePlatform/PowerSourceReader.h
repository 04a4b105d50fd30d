#pragma once

#include <QVariantMap>

#include <optional>
#include <vector>

namespace zelvix::platform {

/// What one sample of the machine's power needs, read at once.
struct PowerSourceSnapshot
{
    /// As `PowerSourceReader::powerSources()`.
    std::optional<std::vector<QVariantMap>> sources;
    /// The machine's batteries as one source, as the desktop's own power tools show them
    /// (UPower's display device: energies summed, one percentage and one time for all);
    /// absent without a battery.
    std::optional<QVariantMap> display;
    /// As `PowerSourceReader::batteryControllerProperties()`, over the same batteries.
    std::optional<QVariantMap> controller;
};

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

    /// Sources, display source and controller from one reading. This default suits a
    /// machine with one internal battery: the display source is the first.
    virtual PowerSourceSnapshot snapshot()
    {
        PowerSourceSnapshot snapshot;
        snapshot.sources = powerSources();
        if (snapshot.sources && !snapshot.sources->empty())
            snapshot.display = snapshot.sources->front();
        snapshot.controller = batteryControllerProperties();
        return snapshot;
    }

    static PowerSourceReader& system();
};

} // namespace zelvix::platform
