#include "SysfsPowerSourceReader.h"

#include "KernelFiles.h"

#include <QDir>

#include <cmath>
#include <cstdlib>

namespace zelvix::platform {

namespace {

/// One supply's attribute files.
class Supply
{
public:
    explicit Supply(QString folder) : m_folder(std::move(folder)) {}

    std::optional<QString> text(const char* name) const
    {
        return KernelFiles::readLine(m_folder + QLatin1Char('/') + QLatin1String(name));
    }
    std::optional<std::int64_t> number(const char* name) const
    {
        return KernelFiles::readInteger(m_folder + QLatin1Char('/') + QLatin1String(name));
    }

    /// A charge figure in µAh: `charge_<what>`, or `energy_<what>` (µWh) at the design voltage.
    std::optional<double> chargeMicroAmpHours(const char* what) const
    {
        if (auto charge = number(QByteArray("charge_").append(what).constData()))
            return double(*charge);
        const auto energy = number(QByteArray("energy_").append(what).constData());
        const auto volts = voltage();
        if (energy && volts && *volts > 0)
            return double(*energy) / double(*volts) * 1e6;
        return std::nullopt;
    }

    std::optional<std::int64_t> voltage() const
    {
        if (auto v = number("voltage_min_design"); v && *v > 0)
            return v;
        return number("voltage_now");
    }

private:
    QString m_folder;
};

int roundHalfAway(double value)
{
    return int(std::lround(value));
}

} // namespace

SysfsPowerSourceReader::SysfsPowerSourceReader(HostPaths paths) : m_paths(std::move(paths)) {}

PowerSourceReader& PowerSourceReader::system()
{
    static SysfsPowerSourceReader reader;
    return reader;
}

QString SysfsPowerSourceReader::supplyFolder() const
{
    return m_paths.map(QStringLiteral("/sys/class/power_supply"));
}

QStringList SysfsPowerSourceReader::batteries() const
{
    QDir dir(supplyFolder());
    QStringList found;
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name)) {
        const Supply supply(dir.filePath(name));
        if (supply.text("type").value_or(QString()) != QLatin1String("Battery"))
            continue;
        if (supply.text("scope").value_or(QString()) == QLatin1String("Device"))
            continue;
        if (supply.number("present").value_or(1) == 0)
            continue;
        found.append(dir.filePath(name));
    }
    return found;
}

bool SysfsPowerSourceReader::externalPowerOnline(bool* known) const
{
    QDir dir(supplyFolder());
    *known = false;
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name)) {
        const Supply supply(dir.filePath(name));
        const QString type = supply.text("type").value_or(QString());
        if (type != QLatin1String("Mains") && !type.startsWith(QLatin1String("USB")))
            continue;
        const auto online = supply.number("online");
        if (!online)
            continue;
        *known = true;
        if (*online != 0)
            return true;
    }
    return false;
}

std::optional<std::vector<QVariantMap>> SysfsPowerSourceReader::powerSources()
{
    if (!QDir(supplyFolder()).exists())
        return std::nullopt;
    std::vector<QVariantMap> sources;
    bool adapterKnown = false;
    const bool adapterOnline = externalPowerOnline(&adapterKnown);

    for (const QString& folder : batteries()) {
        const Supply battery(folder);
        QVariantMap d;
        d.insert(QStringLiteral("Name"), QDir(folder).dirName());
        d.insert(QStringLiteral("Type"), QStringLiteral("InternalBattery"));

        const auto nowCharge = battery.chargeMicroAmpHours("now");
        const auto fullCharge = battery.chargeMicroAmpHours("full");
        if (auto percent = battery.number("capacity"))
            d.insert(QStringLiteral("Current Capacity"), int(*percent));
        else if (nowCharge && fullCharge && *fullCharge > 0)
            d.insert(QStringLiteral("Current Capacity"), roundHalfAway(*nowCharge / *fullCharge * 100.0));
        d.insert(QStringLiteral("Max Capacity"), 100);

        const QString status = battery.text("status").value_or(QString());
        const bool charging = status == QLatin1String("Charging");
        const bool discharging = status == QLatin1String("Discharging");
        d.insert(QStringLiteral("Is Charging"), charging);
        const bool onAC = adapterKnown ? adapterOnline : (!status.isEmpty() && !discharging);
        d.insert(QStringLiteral("Power Source State"),
                 onAC ? QStringLiteral("AC Power") : QStringLiteral("Battery Power"));

        // Minutes from energy and power when the driver gives them, else charge and current.
        std::optional<double> rate, now, full;
        if (auto p = battery.number("power_now"); p && battery.number("energy_now")) {
            rate = std::abs(double(*p));
            now = double(*battery.number("energy_now"));
            if (auto f = battery.number("energy_full"))
                full = double(*f);
        } else if (auto c = battery.number("current_now"); c && battery.number("charge_now")) {
            rate = std::abs(double(*c));
            now = double(*battery.number("charge_now"));
            if (auto f = battery.number("charge_full"))
                full = double(*f);
        }
        if (rate && *rate > 0 && now) {
            if (discharging)
                d.insert(QStringLiteral("Time to Empty"), roundHalfAway(*now / *rate * 60.0));
            else if (charging && full && *full > *now)
                d.insert(QStringLiteral("Time to Full Charge"), roundHalfAway((*full - *now) / *rate * 60.0));
        }

        const QString health = battery.text("health").value_or(QString());
        const auto design = battery.chargeMicroAmpHours("full_design");
        if (!health.isEmpty() && health != QLatin1String("Unknown"))
            d.insert(QStringLiteral("BatteryHealth"), health);
        else if (fullCharge && design && *design > 0)
            d.insert(QStringLiteral("BatteryHealth"),
                     *fullCharge >= 0.8 * *design ? QStringLiteral("Good") : QStringLiteral("Check Battery"));
        sources.push_back(d);
    }
    return sources;
}

std::optional<QVariantMap> SysfsPowerSourceReader::batteryControllerProperties()
{
    const QStringList found = batteries();
    if (found.isEmpty())
        return std::nullopt;
    const Supply battery(found.first());
    QVariantMap p;
    if (auto cycles = battery.number("cycle_count"))
        p.insert(QStringLiteral("CycleCount"), qlonglong(*cycles));
    if (auto temp = battery.number("temp"))
        p.insert(QStringLiteral("Temperature"), qlonglong(*temp * 10));
    if (auto design = battery.chargeMicroAmpHours("full_design"))
        p.insert(QStringLiteral("DesignCapacity"), qlonglong(roundHalfAway(*design / 1000.0)));
    if (auto full = battery.chargeMicroAmpHours("full"))
        p.insert(QStringLiteral("NominalChargeCapacity"), qlonglong(roundHalfAway(*full / 1000.0)));
    if (auto current = battery.number("current_now")) {
        const bool discharging = battery.text("status").value_or(QString()) == QLatin1String("Discharging");
        const qlonglong mA = std::llabs(*current) / 1000;
        p.insert(QStringLiteral("InstantAmperage"), discharging ? -mA : mA);
    }
    if (auto volts = battery.number("voltage_now"))
        p.insert(QStringLiteral("Voltage"), qlonglong(*volts / 1000));
    return p;
}

} // namespace zelvix::platform
