#include "SysfsBatteryRegistryReader.h"

#include "linux/SysfsPowerSupplies.h"

#include <cmath>

namespace zelvix::platform {
namespace {

int milliAmpHours(double microAmpHours)
{
    return int(std::llround(microAmpHours / 1000.0));
}

} // namespace

BatteryRegistryReader& BatteryRegistryReader::system()
{
    static SysfsBatteryRegistryReader reader;
    return reader;
}

SysfsBatteryRegistryReader::SysfsBatteryRegistryReader(HostPaths paths) : m_paths(std::move(paths)) {}

std::optional<SmartBatteryFacts> SysfsBatteryRegistryReader::smartBatteryProperties()
{
    const std::optional<SysfsPowerSupplies> supplies =
        SysfsPowerSupplies::read(m_paths.map(QStringLiteral("/sys/class/power_supply")));
    if (!supplies || !supplies->hasBatterySlot)
        return std::nullopt;
    SmartBatteryFacts facts;
    const std::optional<SysfsBattery> battery = supplies->combined();
    facts.installed = battery.has_value();
    if (!battery)
        return facts;

    if (battery->chargeFull)
        facts.fullChargeCapacityMAh = milliAmpHours(*battery->chargeFull);
    if (battery->chargeFullDesign)
        facts.designCapacityMAh = milliAmpHours(*battery->chargeFullDesign);
    if (battery->chargeNow)
        facts.currentCapacityMAh = milliAmpHours(*battery->chargeNow);
    else if (battery->capacityPercent && battery->chargeFull)
        facts.currentCapacityMAh =
            int(std::llround(double(milliAmpHours(*battery->chargeFull)) * double(*battery->capacityPercent) / 100.0));
    if (battery->cycleCount)
        facts.cycleCount = int(*battery->cycleCount);
    if (battery->temperatureTenths)
        facts.temperatureHundredths = int(*battery->temperatureTenths * 10);
    if (battery->voltageNow)
        facts.voltageMV = int(*battery->voltageNow / 1000);

    facts.isCharging = battery->isCharging();
    facts.fullyCharged = battery->status == QLatin1String("Full");
    facts.externalConnected = supplies->onExternalPower(*battery);
    return facts;
}

} // namespace zelvix::platform
