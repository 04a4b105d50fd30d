#pragma once

#include "design/Tint.h"

#include <QString>

#include <optional>

namespace zelvix {

/// The texts and tints of the battery-health screen, apart from its drawing. The screen's texts
/// are fixed Polish texts.
class BatteryHealthPresenter
{
public:
    /// By charge: red at 20 % or less, yellow from 21 to 50, green from 51.
    static Tint batteryTint(int currentChargePercent);
    /// By health: green at 80 % or more, yellow from 70 to 79, red below 70.
    static Tint healthTint(int healthPercentage);
    /// "battery.100.bolt" on external power, else "battery.100".
    static QString headerSymbol(bool isPluggedIn);
    /// "Zasilacz podłączony" or "Praca na baterii".
    static QString powerSourceText(bool isPluggedIn);
    /// "85%".
    static QString percentText(int percent);
    /// The cell's condition: none without a battery, else by health.
    static QString conditionText(bool hasBattery, int healthPercentage);
    /// "Pojemność: 4500 / 5000 mAh".
    static QString capacityText(int maxCapacityMAh, int designCapacityMAh);
    /// "312 / 1000".
    static QString cyclesText(int cycleCount, int designCycleCount);
    /// "30.5 °C".
    static QString temperatureText(double temperatureCelsius);
    /// "12.60 V".
    static QString voltageText(double voltageVolts);
    /// "96W PD" with a rating; without one "Sieciowe" on external power, else "Brak".
    static QString adapterText(std::optional<int> adapterWatts, bool isPluggedIn);
    /// Shown under the Low Power switch when the system refused a change.
    static QString lowPowerFailureText();
};

} // namespace zelvix
