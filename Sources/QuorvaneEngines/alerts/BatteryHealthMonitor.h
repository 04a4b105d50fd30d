#pragma once

#include "alerts/BatteryHealthInfo.h"
#include "BatteryRegistryReader.h"
#include "PowerSourceReader.h"

#include <functional>
#include <optional>
#include <vector>

namespace zelvix {

namespace platform {
class PowerProfileService;
class ToolRunner;
} // namespace platform

/// Reads the built-in battery's state and wear and switches Low Power Mode. Stateless;
/// every call reads the hardware afresh. Any thread; the calls block briefly (files and
/// one or two bus calls), switching blocks until the switch is done.
///
/// Low Power Mode here is the power profile "power-saver"; a machine without a
/// power-profile service cannot switch it (the Mac's pmset road is `PmsetLowPowerMode`,
/// which this system's build leaves out).
class BatteryHealthMonitor
{
public:
    /// The present power sources; absent when they cannot be obtained.
    using PowerSourceList = std::optional<std::vector<platform::PowerSourceFacts>>;

    /// Where the records come from; `system()` is the host.
    struct Sources
    {
        platform::BatteryRegistryReader& registry;
        std::function<PowerSourceList()> powerSources;
        platform::PowerProfileService& powerProfiles;
        platform::ToolRunner& tools;

        static Sources system();
    };

    /// The battery registry's figures, or none.
    static std::optional<platform::SmartBatteryFacts> readIORegistryBattery();
    static std::optional<platform::SmartBatteryFacts> readIORegistryBattery(platform::BatteryRegistryReader& registry);
    /// The record of the registry's figures; none without an installed battery.
    static std::optional<BatteryHealthInfo> parseBatteryData(const std::optional<platform::SmartBatteryFacts>& battery,
                                                             bool isLowPower);
    /// The record from the power-source descriptions; always a record.
    static BatteryHealthInfo fetchFallbackIOPS(bool isLowPower);
    static BatteryHealthInfo fetchFallbackIOPS(const PowerSourceList& sources, bool isLowPower);
    /// The record every caller uses: the registry table, else the power sources.
    static BatteryHealthInfo fetch();
    static BatteryHealthInfo fetch(const Sources& sources);

    /// Whether Low Power Mode is on now.
    static bool isLowPowerModeEnabled();
    static bool isLowPowerModeEnabled(platform::PowerProfileService& profiles);
    /// Switches Low Power Mode; true only when the system took the change.
    static bool setLowPowerMode(bool enabled);
    static bool setLowPowerMode(bool enabled, platform::PowerProfileService& profiles);
};

} // namespace zelvix
