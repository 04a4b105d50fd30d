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

QVariantMap SysfsPowerSourceReader::describe(const SysfsBattery& battery, const SysfsPowerSupplies& supplies)
{
    QVariantMap d;
    if (!battery.name.isEmpty())
        d.insert(QStringLiteral("Name"), battery.name);
    d.insert(QStringLiteral("Type"), QStringLiteral("InternalBattery"));
    if (battery.capacityPercent)
        d.insert(QStringLiteral("Current Capacity"), *battery.capacityPercent);
    else if (battery.chargeNow && battery.chargeFull && *battery.chargeFull > 0)
        d.insert(QStringLiteral("Current Capacity"), roundHalfAway(*battery.chargeNow / *battery.chargeFull * 100.0));
    d.insert(QStringLiteral("Max Capacity"), 100);

    d.insert(QStringLiteral("Is Charging"), battery.isCharging());
    d.insert(QStringLiteral("Power Source State"),
             supplies.onExternalPower(battery) ? QStringLiteral("AC Power") : QStringLiteral("Battery Power"));

    if (battery.energyRate && *battery.energyRate > 0 && battery.energyNow) {
        const double rate = *battery.energyRate;
        if (battery.isDischarging())
            d.insert(QStringLiteral("Time to Empty"), roundHalfAway(*battery.energyNow / rate * 60.0));
        else if (battery.isCharging() && battery.energyFull && *battery.energyFull > *battery.energyNow)
            d.insert(QStringLiteral("Time to Full Charge"),
                     roundHalfAway((*battery.energyFull - *battery.energyNow) / rate * 60.0));
    }

    if (!battery.health.isEmpty())
        d.insert(QStringLiteral("BatteryHealth"), battery.health);
    else if (battery.chargeFull && battery.chargeFullDesign && *battery.chargeFullDesign > 0)
        d.insert(QStringLiteral("BatteryHealth"), *battery.chargeFull >= 0.8 * *battery.chargeFullDesign
                                                      ? QStringLiteral("Good")
                                                      : QStringLiteral("Check Battery"));
    return d;
}

QVariantMap SysfsPowerSourceReader::controllerOf(const SysfsBattery& battery)
{
    QVariantMap p;
    if (battery.cycleCount)
        p.insert(QStringLiteral("CycleCount"), qlonglong(*battery.cycleCount));
    if (battery.temperatureTenths)
        p.insert(QStringLiteral("Temperature"), qlonglong(*battery.temperatureTenths * 10));
    if (battery.chargeFullDesign)
        p.insert(QStringLiteral("DesignCapacity"), qlonglong(roundHalfAway(*battery.chargeFullDesign / 1000.0)));
    if (battery.chargeFull)
        p.insert(QStringLiteral("NominalChargeCapacity"), qlonglong(roundHalfAway(*battery.chargeFull / 1000.0)));
    if (battery.currentNow) {
        const qlonglong mA = std::llabs(*battery.currentNow) / 1000;
        p.insert(QStringLiteral("InstantAmperage"), battery.isDischarging() ? -mA : mA);
    }
    if (battery.voltageNow)
        p.insert(QStringLiteral("Voltage"), qlonglong(*battery.voltageNow / 1000));
    return p;
}

std::optional<std::vector<QVariantMap>> SysfsPowerSourceReader::powerSources()
{
    return snapshot().sources;
}

std::optional<QVariantMap> SysfsPowerSourceReader::batteryControllerProperties()
{
    return snapshot().controller;
}

PowerSourceSnapshot SysfsPowerSourceReader::snapshot()
{
    PowerSourceSnapshot snapshot;
    const std::optional<SysfsPowerSupplies> supplies = readSupplies(m_paths);
    if (!supplies)
        return snapshot;
    std::vector<QVariantMap> sources;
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
