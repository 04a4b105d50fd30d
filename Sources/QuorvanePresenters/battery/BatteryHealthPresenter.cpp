/*
 * Turns battery readings into texts, tints and symbols through static functions that hold no
 * state. Limits are tested one after another, so the order of the checks defines the bands.
 * Numbers are shown as given, without clamping to a range.
 */
#include "battery/BatteryHealthPresenter.h"

#include "NumberFormat.h"
#include "texts/Text.h"

namespace zelvix {

Tint BatteryHealthPresenter::batteryTint(int currentChargePercent)
{
    // Checked from the lowest limit up, so the second test only sees 21 and more: 20 is red, 50 is
    // yellow, 51 is green.
    if (currentChargePercent <= 20)
        return Tint::red;
    if (currentChargePercent <= 50)
        return Tint::yellow;
    return Tint::green;
}

Tint BatteryHealthPresenter::healthTint(int healthPercentage)
{
    // Runs the other way from the charge tint, highest limit first. The limits 80 and 70 appear
    // again in conditionText; change both together, or the colour and the wording will disagree.
    if (healthPercentage >= 80)
        return Tint::green;
    if (healthPercentage >= 70)
        return Tint::yellow;
    return Tint::red;
}

QString BatteryHealthPresenter::headerSymbol(bool isPluggedIn)
{
    return isPluggedIn ? QStringLiteral("battery.100.bolt") : QStringLiteral("battery.100");
}

QString BatteryHealthPresenter::powerSourceText(bool isPluggedIn)
{
    return t(isPluggedIn ? "batteryHealthPluggedIn"_key : "batteryHealthOnBattery"_key);
}

QString BatteryHealthPresenter::percentText(int percent)
{
    return QString::number(percent) + QLatin1Char('%');
}

QString BatteryHealthPresenter::conditionText(bool hasBattery, int healthPercentage)
{
    // Tested before the percentage, because a machine without a battery might otherwise be
    // reported as worn by a health figure of 0.
    if (!hasBattery)
        return t("batteryHealthNoBattery"_key);
    // Same bands as healthTint: 75 reads as moderate wear and is tinted yellow.
    if (healthPercentage >= 80)
        return t("batteryHealthNormal"_key);
    if (healthPercentage >= 70)
        return t("batteryHealthModerateWear"_key);
    return t("batteryHealthService"_key);
}

QString BatteryHealthPresenter::capacityText(int maxCapacityMAh, int designCapacityMAh)
{
    return t("batteryHealthCapacity"_key, maxCapacityMAh, designCapacityMAh);
}

QString BatteryHealthPresenter::cyclesText(int cycleCount, int designCycleCount)
{
    return QStringLiteral("%1 / %2").arg(cycleCount).arg(designCycleCount);
}

QString BatteryHealthPresenter::temperatureText(double temperatureCelsius)
{
    return platform::NumberFormat::fixed(temperatureCelsius, 1) + QStringLiteral(" °C");
}

QString BatteryHealthPresenter::voltageText(double voltageVolts)
{
    return platform::NumberFormat::fixed(voltageVolts, 2) + QStringLiteral(" V");
}

QString BatteryHealthPresenter::adapterText(std::optional<int> adapterWatts, bool isPluggedIn)
{
    // Tests whether a rating is present, not its value, so a rating wins over the plugged-in flag
    // and even 0 would show as "0W PD".
    if (adapterWatts)
        return QString::number(*adapterWatts) + QStringLiteral("W PD");
    return t(isPluggedIn ? "batteryHealthAdapterMains"_key : "batteryHealthAdapterNone"_key);
}

QString BatteryHealthPresenter::lowPowerFailureText()
{
    return t("batteryHealthLowPowerFailed"_key);
}

} // namespace zelvix
