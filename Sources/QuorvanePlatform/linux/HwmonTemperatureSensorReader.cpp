#include "HwmonTemperatureSensorReader.h"

#include "KernelFiles.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

namespace zelvix::platform {

namespace {

/// Entries "prefix<N>suffix" sorted by N.
QStringList numbered(const QDir& dir, const QString& prefix, const QString& suffix, QDir::Filters filters)
{
    const QRegularExpression pattern(
        QStringLiteral("^%1([0-9]+)%2$")
            .arg(QRegularExpression::escape(prefix), QRegularExpression::escape(suffix)));
    QList<QPair<int, QString>> found;
    for (const QString& name : dir.entryList(filters)) {
        const auto m = pattern.match(name);
        if (m.hasMatch())
            found.append({m.captured(1).toInt(), name});
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList names;
    for (const auto& f : found)
        names.append(f.second);
    return names;
}

constexpr auto folderFilters = QDir::Dirs | QDir::NoDotAndDotDot | QDir::System;
constexpr auto fileFilters = QDir::Files | QDir::System;

} // namespace

HwmonTemperatureSensorReader::HwmonTemperatureSensorReader(HostPaths paths) : m_paths(std::move(paths)) {}

TemperatureSensorReader& TemperatureSensorReader::system()
{
    static HwmonTemperatureSensorReader reader;
    return reader;
}

bool HwmonTemperatureSensorReader::isProcessorPackage(const QString& chip, const QString& label)
{
    if (chip == QLatin1String("coretemp"))
        return label.startsWith(QLatin1String("Package id"));
    if (chip == QLatin1String("k10temp") || chip == QLatin1String("zenpower"))
        return label == QLatin1String("Tctl") || label == QLatin1String("Tdie");
    return chip == QLatin1String("x86_pkg_temp") || chip == QLatin1String("cpu-thermal") ||
           chip == QLatin1String("cpu_thermal");
}

std::vector<TemperatureSensor> HwmonTemperatureSensorReader::hwmonSensors() const
{
    std::vector<TemperatureSensor> sensors;
    QDir hwmon(m_paths.map(QStringLiteral("/sys/class/hwmon")));
    for (const QString& chipFolder : numbered(hwmon, QStringLiteral("hwmon"), QString(), folderFilters)) {
        QDir chipDir(hwmon.filePath(chipFolder));
        const QString chip =
            KernelFiles::readLine(chipDir.filePath(QStringLiteral("name"))).value_or(chipFolder);
        for (const QString& input :
             numbered(chipDir, QStringLiteral("temp"), QStringLiteral("_input"), fileFilters)) {
            const QString base = input.chopped(6); // "tempN"
            const QString label =
                KernelFiles::readLine(chipDir.filePath(base + QStringLiteral("_label"))).value_or(QString());
            const QString product = chip + QLatin1Char(' ') + (label.isEmpty() ? base : label);
            TemperatureSensor sensor{product, std::nullopt, isProcessorPackage(chip, label)};
            if (auto milli = KernelFiles::readInteger(chipDir.filePath(input)))
                sensor.celsius = double(*milli) / 1000.0;
            sensors.push_back(sensor);
        }
    }
    return sensors;
}

std::vector<TemperatureSensor> HwmonTemperatureSensorReader::thermalZones() const
{
    std::vector<TemperatureSensor> sensors;
    QDir thermal(m_paths.map(QStringLiteral("/sys/class/thermal")));
    for (const QString& zone : numbered(thermal, QStringLiteral("thermal_zone"), QString(), folderFilters)) {
        QDir zoneDir(thermal.filePath(zone));
        const auto type = KernelFiles::readLine(zoneDir.filePath(QStringLiteral("type")));
        TemperatureSensor sensor;
        if (type) {
            sensor.product = *type;
            sensor.processorPackage = isProcessorPackage(*type, QString());
        }
        if (auto milli = KernelFiles::readInteger(zoneDir.filePath(QStringLiteral("temp"))))
            sensor.celsius = double(*milli) / 1000.0;
        sensors.push_back(sensor);
    }
    return sensors;
}

std::vector<TemperatureSensor> HwmonTemperatureSensorReader::sensors()
{
    std::vector<TemperatureSensor> found = hwmonSensors();
    if (found.empty())
        found = thermalZones();
    return found;
}

} // namespace zelvix::platform
