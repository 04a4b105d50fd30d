#include "SysfsBatteryRegistryReader.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstdlib>

namespace zelvix::platform {
namespace {

std::optional<QString> readText(const QString& folder, const char* name)
{
    QFile file(folder + QLatin1Char('/') + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromUtf8(file.readLine(4096)).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<qint64> readNumber(const QString& folder, const char* name)
{
    const auto text = readText(folder, name);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const qint64 value = text->toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

qlonglong roundToLong(double value)
{
    return qlonglong(std::llround(value));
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
    const QDir supplies(m_paths.map(QStringLiteral("/sys/class/power_supply")));
    const QStringList names =
        supplies.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System, QDir::Name);

    QString battery;
    bool adapterKnown = false;
    bool adapterOnline = false;
    for (const QString& name : names) {
        const QString folder = supplies.filePath(name);
        const QString type = readText(folder, "type").value_or(QString());
        if (type == QLatin1String("Battery")) {
            if (battery.isEmpty() && readText(folder, "scope").value_or(QString()) != QLatin1String("Device"))
                battery = folder;
        } else if (type == QLatin1String("Mains") || type.startsWith(QLatin1String("USB"))) {
            if (const auto online = readNumber(folder, "online")) {
                adapterKnown = true;
                adapterOnline = adapterOnline || *online != 0;
            }
        }
    }
    if (battery.isEmpty())
        return std::nullopt;

    QVariantMap table;
    const bool present = readNumber(battery, "present").value_or(1) != 0;
    table.insert(QStringLiteral("BatteryInstalled"), present);
    if (!present)
        return table;

    // µWh figures become µAh at the design voltage (µV), so every capacity shares mAh.
    std::optional<double> microVolts;
    if (const auto v = readNumber(battery, "voltage_min_design"); v && *v > 0)
        microVolts = double(*v);
    else if (const auto now = readNumber(battery, "voltage_now"); now && *now > 0)
        microVolts = double(*now);
    const auto milliAmpHours = [&](const char* what) -> std::optional<qlonglong> {
        if (const auto charge = readNumber(battery, QByteArray("charge_").append(what).constData()))
            return roundToLong(double(*charge) / 1000.0);
        const auto energy = readNumber(battery, QByteArray("energy_").append(what).constData());
        if (energy && microVolts)
            return roundToLong(double(*energy) / *microVolts * 1000.0);
        return std::nullopt;
    };

    const auto full = milliAmpHours("full");
    if (full)
        table.insert(QStringLiteral("AppleRawMaxCapacity"), *full);
    if (const auto design = milliAmpHours("full_design"))
        table.insert(QStringLiteral("DesignCapacity"), *design);
    if (const auto now = milliAmpHours("now"))
        table.insert(QStringLiteral("CurrentCapacity"), *now);
    else if (const auto percent = readNumber(battery, "capacity"); percent && full)
        table.insert(QStringLiteral("CurrentCapacity"),
                     roundToLong(double(*full) * double(*percent) / 100.0));
    if (const auto cycles = readNumber(battery, "cycle_count"))
        table.insert(QStringLiteral("CycleCount"), qlonglong(*cycles));
    if (const auto tenths = readNumber(battery, "temp"))
        table.insert(QStringLiteral("Temperature"), qlonglong(*tenths * 10));
    if (const auto volts = readNumber(battery, "voltage_now"))
        table.insert(QStringLiteral("Voltage"), qlonglong(*volts / 1000));

    const QString status = readText(battery, "status").value_or(QString());
    table.insert(QStringLiteral("IsCharging"), status == QLatin1String("Charging"));
    table.insert(QStringLiteral("FullyCharged"), status == QLatin1String("Full"));
    table.insert(QStringLiteral("ExternalConnected"),
                 adapterKnown ? adapterOnline
                              : (!status.isEmpty() && status != QLatin1String("Discharging")));
    return table;
}

} // namespace zelvix::platform
