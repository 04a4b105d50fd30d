#pragma once

#include <QVariantMap>

#include <optional>

namespace zelvix::platform {

/// The built-in battery's property table under the battery registry's key names:
/// "BatteryInstalled" (Bool), "AppleRawMaxCapacity", "DesignCapacity" and "CurrentCapacity"
/// (Int, mAh, all three in the same unit), "CycleCount", "DesignCycleCount9C",
/// "Temperature" (Int, hundredths of a degree Celsius), "Voltage" (Int, mV),
/// "IsCharging", "ExternalConnected", "FullyCharged" (Bool), "AdapterWatts" (Int) and
/// "Description" (String); a key the hardware does not report is left out.
/// Any thread; every call reads afresh.
class BatteryRegistryReader
{
public:
    virtual ~BatteryRegistryReader() = default;

    /// Absent when the machine has no battery entry at all.
    virtual std::optional<QVariantMap> smartBatteryProperties() = 0;

    static BatteryRegistryReader& system();
};

} // namespace zelvix::platform
