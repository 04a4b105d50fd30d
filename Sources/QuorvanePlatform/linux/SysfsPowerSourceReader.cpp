#include "SysfsPowerSourceReader.h"

#include "linux/SysfsPowerSupplies.h"

#include <cmath>
#include <cstdlib>

namespace zelvix::platform {

namespace {

int roundHalfAway(double value)
{
    return int(std::lround(value));
}

std::optional<SysfsPowerSupplies> readSupplies(const HostPaths& paths)
{
    return SysfsPowerSupplies::read(paths.map(QStringLiteral("/sys/class/power_supply")));
}

} // namespace

SysfsPowerSourceReader::SysfsPowerSourceReader(HostPaths paths) : m_paths(std::move(paths)) {}

PowerSourceReader& PowerSourceReader::system()
{
    static SysfsPowerSourceReader reader;
    return reader;
}

PowerSourceFacts SysfsPowerSourceReader::describe(const SysfsBattery& battery, const SysfsPowerSupplies& supplies)
{
    PowerSourceFacts d;
    d.name = battery.name;
    if (battery.capacityPercent)
        d.chargePercent = *battery.capacityPercent;
    else if (battery.chargeNow && battery.chargeFull && *battery.chargeFull > 0)
        d.chargePercent = roundHalfAway(*battery.chargeNow / *battery.chargeFull * 100.0);
    d.isCharging = battery.isCharging();
    d.onExternalPower = supplies.onExternalPower(battery);

    if (battery.energyRate && *battery.energyRate > 0 && battery.energyNow) {
        const double rate = *battery.energyRate;
        if (battery.isDischarging())
            d.minutesToEmpty = roundHalfAway(*battery.energyNow / rate * 60.0);
        else if (battery.isCharging() && battery.energyFull && *battery.energyFull > *battery.energyNow)
            d.minutesToFull = roundHalfAway((*battery.energyFull - *battery.energyNow) / rate * 60.0);
    }

    if (!battery.health.isEmpty())
        d.health = battery.health;
    else if (battery.chargeFull && battery.chargeFullDesign && *battery.chargeFullDesign > 0)
        d.health = *battery.chargeFull >= 0.8 * *battery.chargeFullDesign ? QStringLiteral("Good")
                                                                           : QStringLiteral("Check Battery");
    return d;
}

BatteryControllerFacts SysfsPowerSourceReader::controllerOf(const SysfsBattery& battery)
{
    BatteryControllerFacts p;
    if (battery.cycleCount)
        p.cycleCount = int(*battery.cycleCount);
    if (battery.temperatureTenths)
        p.temperatureHundredths = int(*battery.temperatureTenths * 10);
    if (battery.chargeFullDesign)
        p.designCapacityMAh = roundHalfAway(*battery.chargeFullDesign / 1000.0);
    if (battery.chargeFull)
        p.fullChargeCapacityMAh = roundHalfAway(*battery.chargeFull / 1000.0);
    if (battery.currentNow) {
        const int mA = int(std::llabs(*battery.currentNow) / 1000);
        p.amperageMA = battery.isDischarging() ? -mA : mA;
    }
    if (battery.voltageNow)
        p.voltageMV = int(*battery.voltageNow / 1000);
    return p;
}

std::optional<std::vector<PowerSourceFacts>> SysfsPowerSourceReader::powerSources()
{
    return snapshot().sources;
}

std::optional<BatteryControllerFacts> SysfsPowerSourceReader::batteryControllerProperties()
{
    return snapshot().controller;
}

PowerSourceSnapshot SysfsPowerSourceReader::snapshot()
{
    PowerSourceSnapshot snapshot;
    const std::optional<SysfsPowerSupplies> supplies = readSupplies(m_paths);
    if (!supplies)
        return snapshot;
    std::vector<PowerSourceFacts> sources;
    for (const SysfsBattery& battery : supplies->batteries)
        sources.push_back(describe(battery, *supplies));
    snapshot.sources = std::move(sources);
    if (const std::optional<SysfsBattery> all = supplies->combined()) {
        snapshot.display = describe(*all, *supplies);
        snapshot.controller = controllerOf(*all);
    }
    return snapshot;
}

} // namespace zelvix::platform
