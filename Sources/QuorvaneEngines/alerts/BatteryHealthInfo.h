#pragma once

#include <QString>

#include <optional>

namespace zelvix {

/// State and wear of the built-in battery, or the record of a machine without one.
struct BatteryHealthInfo
{
    bool hasBattery = false;
    /// Charge in percent, 0–100.
    int currentChargePercent = 0;
    /// Present capacity, in the unit the source reports.
    int currentCapacityMAh = 0;
    /// Full-charge capacity in mAh.
    int maxCapacityMAh = 0;
    int designCapacityMAh = 0;
    /// Full-charge capacity as percent of the design capacity, 0–100.
    int healthPercentage = 0;
    int cycleCount = 0;
    int designCycleCount = 0;
    double temperatureCelsius = 0;
    double voltageVolts = 0;
    bool isCharging = false;
    /// External power is connected.
    bool isPluggedIn = false;
    bool isFullyCharged = false;
    /// Power adapter rating in watts.
    std::optional<int> adapterWatts;
    std::optional<QString> adapterDescription;
    /// Low Power Mode was on when the record was made.
    bool isLowPowerModeEnabled = false;

    friend bool operator==(const BatteryHealthInfo&, const BatteryHealthInfo&) = default;
};

} // namespace zelvix
