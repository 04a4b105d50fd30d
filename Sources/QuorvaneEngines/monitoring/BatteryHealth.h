#pragma once

#include <QString>

#include <optional>

namespace zelvix {

/// The battery's condition, built by `SystemStats::batteryHealth()`.
struct BatteryHealth
{
    /// The health word as the system reports it ("Good").
    QString health;
    /// Empty when none is reported.
    QString condition;
    int cycleCount = 0;
    int designCycleCount = 0;
    std::optional<double> temperatureCelsius;
    int designCapacityMAh = 0;
    /// Present full-charge capacity, 0 when unknown.
    int maxCapacityMAh = 0;
    /// Signed as reported.
    std::optional<int> amperageMA;
    std::optional<int> voltageMV;
    bool isOnAC = false;

    friend bool operator==(const BatteryHealth&, const BatteryHealth&) = default;
};

} // namespace zelvix
