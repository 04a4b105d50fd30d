#pragma once

#include "monitoring/BatteryHealth.h"
#include "monitoring/BatteryStats.h"

#include <optional>

namespace zelvix {

namespace platform {
class PowerSourceReader;
struct PowerSourceSnapshot;
} // namespace platform

/// The battery's charge and health from one reading of the power sources.
struct PowerSample
{
    std::optional<BatteryStats> battery;
    std::optional<BatteryHealth> health;

    bool operator==(const PowerSample&) const = default;
};

/// The battery collectors over the power-source descriptions: the display source (every
/// battery as one, as the desktop's power tools show it) and the battery controller.
/// Stateless; thread-safe; blocking.
class PowerCollector
{
public:
    explicit PowerCollector(platform::PowerSourceReader& reader);

    /// The collector over this machine's power sources.
    static PowerCollector& shared();

    /// Charge and health from one snapshot: what a sample shows is read once.
    PowerSample sample();
    std::optional<BatteryStats> battery();
    std::optional<BatteryHealth> batteryHealth();

    static std::optional<BatteryStats> batteryOf(const platform::PowerSourceSnapshot& snapshot);
    static std::optional<BatteryHealth> batteryHealthOf(const platform::PowerSourceSnapshot& snapshot);

private:
    platform::PowerSourceReader& m_reader;
};

} // namespace zelvix
