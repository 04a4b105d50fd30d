/*
 * Turns power-source snapshots into battery charge and health. The combined sample derives both
 * from one snapshot, so they describe the same moment, while the single queries each take their
 * own. The static converters hold the rules and depend only on the snapshot passed in; both need a
 * display source, and health adds the controller's facts when there are any.
 */
#include "monitoring/PowerCollector.h"

#include "PowerSourceReader.h"

namespace zelvix {

PowerCollector::PowerCollector(platform::PowerSourceReader& reader) : m_reader(reader) {}

PowerCollector& PowerCollector::shared()
{
    static PowerCollector collector(platform::PowerSourceReader::system());
    return collector;
}

PowerSample PowerCollector::sample()
{
    const platform::PowerSourceSnapshot snapshot = m_reader.snapshot();
    return {batteryOf(snapshot), batteryHealthOf(snapshot)};
}

std::optional<BatteryStats> PowerCollector::battery()
{
    return batteryOf(m_reader.snapshot());
}

std::optional<BatteryHealth> PowerCollector::batteryHealth()
{
    return batteryHealthOf(m_reader.snapshot());
}

std::optional<BatteryStats> PowerCollector::batteryOf(const platform::PowerSourceSnapshot& snapshot)
{
    const std::optional<platform::PowerSourceFacts>& source = snapshot.display;
    if (!source || !source->chargePercent)
        return std::nullopt;
    BatteryStats stats;
    stats.percentage = *source->chargePercent;
    stats.isCharging = source->isCharging;
    // Zero or negative times count as unknown. Time to empty takes precedence, and time to full is
    // used only while charging: 0 to empty and 45 to full gives 45 when charging and leaves the
    // field unset otherwise.
    if (source->minutesToEmpty && *source->minutesToEmpty > 0)
        stats.minutesRemaining = *source->minutesToEmpty;
    else if (source->minutesToFull && *source->minutesToFull > 0 && stats.isCharging)
        stats.minutesRemaining = *source->minutesToFull;
    return stats;
}

std::optional<BatteryHealth> PowerCollector::batteryHealthOf(const platform::PowerSourceSnapshot& snapshot)
{
    const std::optional<platform::PowerSourceFacts>& source = snapshot.display;
    if (!source || source->health.isEmpty())
        return std::nullopt;
    BatteryHealth result;
    result.health = source->health;
    result.isOnAC = source->onExternalPower;

    const std::optional<platform::BatteryControllerFacts>& controller = snapshot.controller;
    // Without a controller the health text and the external power state are still reported, and
    // the remaining fields keep their defaults.
    if (!controller)
        return result;
    result.cycleCount = controller->cycleCount.value_or(0);
    // The reading is in hundredths of a degree, so 3010 becomes 30.1; a missing one leaves the
    // field untouched instead of showing 0 degrees.
    if (controller->temperatureHundredths)
        result.temperatureCelsius = double(*controller->temperatureHundredths) / 100.0;
    result.designCapacityMAh = controller->designCapacityMAh.value_or(0);
    result.amperageMA = controller->amperageMA;
    result.voltageMV = controller->voltageMV;
    result.maxCapacityMAh = controller->fullChargeCapacityMAh.value_or(0);
    return result;
}

} // namespace zelvix
