#include "SysfsBatteryRegistryReader.h"

#include "linux/SysfsPowerSupplies.h"

#include <cmath>

namespace zelvix::platform {
namespace {

qlonglong milliAmpHours(double microAmpHours)
{
    return qlonglong(std::llround(microAmpHours / 1000.0));
}

} // namespace

BatteryRegistryReader& BatteryRegistryReader::system()
{
    static SysfsBatteryRegistryReader reader;
    return reader;
}

SysfsBatteryRegistryReader::SysfsBatteryRegistryReader(HostPaths paths) : m_paths(std::move(paths)) {}

std::optional<QVariantMap> SysfsBatteryRegistryReader::smartBatteryProperties()
{
    const std::optional<SysfsPowerSupplies> supplies =
        SysfsPowerSupplies::read(m_paths.map(QStringLiteral("/sys/class/power_supply")));
    if (!supplies || !supplies->hasBatterySlot)
        return std::nullopt;
    QVariantMap table;
    const std::optional<SysfsBattery> battery = supplies->combined();
    table.insert(QStringLiteral("BatteryInstalled"), battery.has_value());
    if (!battery)
        return table;

    if (battery->chargeFull)
        table.insert(QStringLiteral("AppleRawMaxCapacity"), milliAmpHours(*battery->chargeFull));
    if (battery->chargeFullDesign)
        table.insert(QStringLiteral("DesignCapacity"), milliAmpHours(*battery->chargeFullDesign));
    if (battery->chargeNow)
        table.insert(QStringLiteral("CurrentCapacity"), milliAmpHours(*battery->chargeNow));
    else if (battery->capacityPercent && battery->chargeFull)
        table.insert(QStringLiteral("CurrentCapacity"),
                     qlonglong(std::llround(double(milliAmpHours(*battery->chargeFull)) *
                                            double(*battery->capacityPercent) / 100.0)));
    if (battery->cycleCount)
        table.insert(QStringLiteral("CycleCount"), qlonglong(*battery->cycleCount));
    if (battery->temperatureTenths)
        table.insert(QStringLiteral("Temperature"), qlonglong(*battery->temperatureTenths * 10));
    if (battery->voltageNow)
        table.insert(QStringLiteral("Voltage"), qlonglong(*battery->voltageNow / 1000));

    table.insert(QStringLiteral("IsCharging"), battery->isCharging());
    table.insert(QStringLiteral("FullyCharged"), battery->status == QLatin1String("Full"));
    table.insert(QStringLiteral("ExternalConnected"), supplies->onExternalPower(*battery));
    return table;
}

} // namespace zelvix::platform
