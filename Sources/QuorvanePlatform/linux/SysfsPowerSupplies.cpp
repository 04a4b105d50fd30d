#include "linux/SysfsPowerSupplies.h"

#include "KernelFiles.h"

#include <QDir>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace zelvix::platform {
namespace {

class SupplyFiles
{
public:
    explicit SupplyFiles(QString folder) : m_folder(std::move(folder)) {}
    std::optional<QString> text(const char* name) const
    {
        return KernelFiles::readLine(m_folder + QLatin1Char('/') + QLatin1String(name));
    }
    std::optional<std::int64_t> number(const char* name) const
    {
        return KernelFiles::readInteger(m_folder + QLatin1Char('/') + QLatin1String(name));
    }
    std::optional<double> real(const char* name) const
    {
        const auto value = number(name);
        return value ? std::optional<double>(double(*value)) : std::nullopt;
    }

private:
    QString m_folder;
};

std::optional<double> sum(std::optional<double> a, std::optional<double> b)
{
    if (!a || !b)
        return std::nullopt;
    return *a + *b;
}

SysfsBattery readBattery(const SupplyFiles& files, const QString& name)
{
    SysfsBattery battery;
    battery.name = name;
    battery.status = files.text("status").value_or(QString());
    const QString health = files.text("health").value_or(QString());
    if (health != QLatin1String("Unknown"))
        battery.health = health;
    if (const auto percent = files.number("capacity"))
        battery.capacityPercent = int(*percent);
    battery.cycleCount = files.number("cycle_count");
    battery.temperatureTenths = files.number("temp");
    battery.voltageNow = files.number("voltage_now");
    battery.currentNow = files.number("current_now");

    std::optional<double> volts;
    if (const auto design = files.real("voltage_min_design"); design && *design > 0)
        volts = design;
    else if (battery.voltageNow && *battery.voltageNow > 0)
        volts = double(*battery.voltageNow);
    // µAh × µV / 1e6 = µWh.
    const auto both = [&](const char* what, std::optional<double>& energy, std::optional<double>& charge) {
        energy = files.real(QByteArray("energy_").append(what).constData());
        charge = files.real(QByteArray("charge_").append(what).constData());
        if (!energy && charge && volts)
            energy = *charge * *volts / 1e6;
        if (!charge && energy && volts)
            charge = *energy / *volts * 1e6;
    };
    both("now", battery.energyNow, battery.chargeNow);
    both("full", battery.energyFull, battery.chargeFull);
    both("full_design", battery.energyFullDesign, battery.chargeFullDesign);
    if (const auto power = files.real("power_now"))
        battery.energyRate = std::abs(*power);
    else if (battery.currentNow && volts)
        battery.energyRate = std::abs(double(*battery.currentNow)) * *volts / 1e6;
    return battery;
}

bool worseHealth(const QString& health)
{
    return !health.isEmpty() && health != QLatin1String("Good");
}

} // namespace

std::optional<SysfsPowerSupplies> SysfsPowerSupplies::read(const QString& folder)
{
    const QDir dir(folder);
    if (!dir.exists())
        return std::nullopt;
    SysfsPowerSupplies supplies;
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name)) {
        const SupplyFiles files(dir.filePath(name));
        const QString type = files.text("type").value_or(QString());
        if (type == QLatin1String("Battery")) {
            if (files.text("scope").value_or(QString()) == QLatin1String("Device"))
                continue;
            supplies.hasBatterySlot = true;
            if (files.number("present").value_or(1) == 0)
                continue;
            supplies.batteries.push_back(readBattery(files, name));
        } else if (type == QLatin1String("Mains") || type.startsWith(QLatin1String("USB"))) {
            if (const auto online = files.number("online"))
                supplies.adapterOnline = supplies.adapterOnline.value_or(false) || *online != 0;
        }
    }
    return supplies;
}

std::optional<SysfsBattery> SysfsPowerSupplies::combined() const
{
    if (batteries.empty())
        return std::nullopt;
    if (batteries.size() == 1)
        return batteries.front();
    SysfsBattery all = batteries.front();
    all.name.clear();
    if (all.currentNow)
        all.currentNow = std::llabs(*all.currentNow);
    bool discharging = false;
    bool charging = false;
    double percentSum = 0;
    bool everyPercent = true;
    for (std::size_t i = 0; i < batteries.size(); ++i) {
        const SysfsBattery& b = batteries[i];
        discharging = discharging || b.isDischarging();
        charging = charging || b.isCharging();
        everyPercent = everyPercent && b.capacityPercent;
        percentSum += b.capacityPercent.value_or(0);
        if (i == 0)
            continue;
        all.energyNow = sum(all.energyNow, b.energyNow);
        all.energyFull = sum(all.energyFull, b.energyFull);
        all.energyFullDesign = sum(all.energyFullDesign, b.energyFullDesign);
        // An idle battery may give no rate: it adds nothing to the draw.
        if (b.energyRate)
            all.energyRate = all.energyRate.value_or(0) + *b.energyRate;
        all.chargeNow = sum(all.chargeNow, b.chargeNow);
        all.chargeFull = sum(all.chargeFull, b.chargeFull);
        all.chargeFullDesign = sum(all.chargeFullDesign, b.chargeFullDesign);
        if (b.currentNow)
            all.currentNow = all.currentNow.value_or(0) + std::llabs(*b.currentNow);
        if (b.cycleCount)
            all.cycleCount = std::max(all.cycleCount.value_or(0), *b.cycleCount);
        if (!all.temperatureTenths)
            all.temperatureTenths = b.temperatureTenths;
        if (!all.voltageNow)
            all.voltageNow = b.voltageNow;
        if (all.health.isEmpty() || (worseHealth(b.health) && !worseHealth(all.health)))
            all.health = b.health;
    }
    if (discharging)
        all.status = QStringLiteral("Discharging");
    else if (charging)
        all.status = QStringLiteral("Charging");
    if (all.energyNow && all.energyFull && *all.energyFull > 0)
        all.capacityPercent = int(std::lround(*all.energyNow / *all.energyFull * 100.0));
    else if (everyPercent)
        all.capacityPercent = int(std::lround(percentSum / double(batteries.size())));
    else
        all.capacityPercent.reset();
    return all;
}

bool SysfsPowerSupplies::onExternalPower(const SysfsBattery& battery) const
{
    if (adapterOnline)
        return *adapterOnline;
    return !battery.status.isEmpty() && !battery.isDischarging();
}

} // namespace zelvix::platform
