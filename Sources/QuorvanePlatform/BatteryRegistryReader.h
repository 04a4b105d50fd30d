#pragma once

#include <QString>

#include <optional>

namespace zelvix::platform {

/// The built-in battery's figures: capacities in mAh (all three in the same unit),
/// temperature in hundredths of a degree Celsius, voltage in mV; a figure the hardware does
/// not report is absent.
struct SmartBatteryFacts
{
    /// False when the machine has battery bays but none holds a battery.
    bool installed = false;
    std::optional<int> fullChargeCapacityMAh;
    std::optional<int> designCapacityMAh;
    std::optional<int> currentCapacityMAh;
    std::optional<int> cycleCount;
    std::optional<int> designCycleCount;
    std::optional<int> temperatureHundredths;
    std::optional<int> voltageMV;
    bool isCharging = false;
    bool externalConnected = false;
    bool fullyCharged = false;
    std::optional<int> adapterWatts;
    /// The adapter's own description; empty when it gives none.
    QString adapterDescription;

    bool operator==(const SmartBatteryFacts&) const = default;
};

/// The built-in battery as the battery registry describes it. Any thread; every call reads
/// afresh.
class BatteryRegistryReader
{
public:
    virtual ~BatteryRegistryReader() = default;

    /// Absent when the machine has no battery entry at all.
    virtual std::optional<SmartBatteryFacts> smartBatteryProperties() = 0;

    static BatteryRegistryReader& system();
};

} // namespace zelvix::platform
