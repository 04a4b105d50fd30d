#include "SysfsThermalStateReader.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <optional>

namespace zelvix::platform {
namespace {

constexpr long long kFairMarginMilliCelsius = 10'000;

std::optional<QString> readLine(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return QString::fromUtf8(file.readLine(256)).trimmed();
}

std::optional<long long> readNumber(const QString& path)
{
    const auto text = readLine(path);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const long long value = text->toLongLong(&ok);
    return ok ? std::optional<long long>(value) : std::nullopt;
}

ThermalState zoneState(const QDir& zone)
{
    const auto temperature = readNumber(zone.filePath(QStringLiteral("temp")));
    if (!temperature)
        return ThermalState::nominal;
    ThermalState state = ThermalState::nominal;
    const QStringList trips = zone.entryList({QStringLiteral("trip_point_*_type")}, QDir::Files);
    for (const QString& typeFile : trips) {
        const QString prefix = typeFile.left(typeFile.size() - int(sizeof("_type") - 1));
        const auto type = readLine(zone.filePath(typeFile));
        const auto trip = readNumber(zone.filePath(prefix + QStringLiteral("_temp")));
        if (!type || !trip || *trip <= 0)
            continue;
        ThermalState reached = ThermalState::nominal;
        if (*type == QLatin1String("critical") || *type == QLatin1String("hot")) {
            if (*temperature >= *trip)
                reached = ThermalState::critical;
        } else if (*type == QLatin1String("passive")) {
            if (*temperature >= *trip)
                reached = ThermalState::serious;
            else if (*temperature >= *trip - kFairMarginMilliCelsius)
                reached = ThermalState::fair;
        }
        state = std::max(state, reached);
    }
    return state;
}

} // namespace

ThermalStateReader& ThermalStateReader::system()
{
    static SysfsThermalStateReader reader;
    return reader;
}

SysfsThermalStateReader::SysfsThermalStateReader(HostPaths paths) : m_paths(std::move(paths)) {}

ThermalState SysfsThermalStateReader::thermalState()
{
    const QDir root(m_paths.map(QStringLiteral("/sys/class/thermal")));
    ThermalState state = ThermalState::nominal;
    const QStringList zones =
        root.entryList({QStringLiteral("thermal_zone*")}, QDir::Dirs | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& zone : zones)
        state = std::max(state, zoneState(QDir(root.filePath(zone))));
    return state;
}

} // namespace zelvix::platform
