#include "PowerCollector.h"

#include "PowerSourceReader.h"

#include <QVariant>

#include <cmath>
#include <limits>

namespace zelvix {

namespace {

bool truthValue(const QVariantMap& map, const QString& key)
{
    const QVariant v = map.value(key);
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (const auto n = PowerCollector::integerValue(map, key))
        return *n == 1;
    return false;
}

std::optional<QString> textValue(const QVariantMap& map, const QString& key)
{
    const QVariant v = map.value(key);
    if (v.typeId() != QMetaType::QString)
        return std::nullopt;
    return v.toString();
}

} // namespace

PowerCollector::PowerCollector(platform::PowerSourceReader& reader) : m_reader(reader) {}

PowerCollector& PowerCollector::shared()
{
    static PowerCollector collector(platform::PowerSourceReader::system());
    return collector;
}

std::optional<qint64> PowerCollector::integerValue(const QVariantMap& map, const QString& key)
{
    const QVariant v = map.value(key);
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
    case QMetaType::Bool:
        return v.toLongLong();
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return v.toULongLong() > quint64(std::numeric_limits<qint64>::max())
                   ? std::nullopt
                   : std::optional<qint64>(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = v.toDouble();
        if (!std::isfinite(d) || std::trunc(d) != d || std::abs(d) > 9.0e18)
            return std::nullopt;
        return qint64(d);
    }
    default:
        return std::nullopt;
    }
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
    const std::optional<QVariantMap>& description = snapshot.display;
    if (!description)
        return std::nullopt;
    const auto current = integerValue(*description, QStringLiteral("Current Capacity"));
    const auto maximum = integerValue(*description, QStringLiteral("Max Capacity"));
    if (!current || !maximum || *maximum < 1)
        return std::nullopt;
    BatteryStats stats;
    stats.percentage = int(std::lround(double(*current) / double(*maximum) * 100.0));
    stats.isCharging = truthValue(*description, QStringLiteral("Is Charging"));
    const auto toEmpty = integerValue(*description, QStringLiteral("Time to Empty"));
    const auto toFull = integerValue(*description, QStringLiteral("Time to Full Charge"));
    if (toEmpty && *toEmpty > 0)
        stats.minutesRemaining = int(*toEmpty);
    else if (toFull && *toFull > 0 && stats.isCharging)
        stats.minutesRemaining = int(*toFull);
    return stats;
}

std::optional<BatteryHealth> PowerCollector::batteryHealthOf(const platform::PowerSourceSnapshot& snapshot)
{
    const std::optional<QVariantMap>& description = snapshot.display;
    if (!description)
        return std::nullopt;
    const auto health = textValue(*description, QStringLiteral("BatteryHealth"));
    if (!health)
        return std::nullopt;
    BatteryHealth result;
    result.health = *health;
    result.condition = textValue(*description, QStringLiteral("BatteryHealthCondition")).value_or(QString());
    result.designCycleCount = int(integerValue(*description, QStringLiteral("DesignCycleCount")).value_or(0));
    result.isOnAC =
        textValue(*description, QStringLiteral("Power Source State")) == QStringLiteral("AC Power");

    const std::optional<QVariantMap>& controller = snapshot.controller;
    if (!controller)
        return result;
    const QVariantMap& p = *controller;
    result.cycleCount = int(integerValue(p, QStringLiteral("CycleCount")).value_or(0));
    if (const auto t = integerValue(p, QStringLiteral("Temperature")))
        result.temperatureCelsius = double(*t) / 100.0;
    result.designCapacityMAh = int(integerValue(p, QStringLiteral("DesignCapacity")).value_or(0));
    if (const auto a = integerValue(p, QStringLiteral("InstantAmperage")))
        result.amperageMA = int(*a);
    if (const auto v = integerValue(p, QStringLiteral("Voltage")))
        result.voltageMV = int(*v);

    std::optional<qint64> capacity;
    for (const char* key : {"NominalChargeCapacity", "AppleRawMaxCapacity", "MaxCapacity"}) {
        capacity = integerValue(p, QString::fromLatin1(key));
        if (capacity)
            break;
    }
    if (!capacity || *capacity <= 100) {
        // A value of 100 or less is a percentage, not a capacity.
        const auto max = integerValue(p, QStringLiteral("MaxCapacity"));
        capacity = max && *max > 100 ? *max : 0;
    }
    result.maxCapacityMAh = int(*capacity);
    return result;
}

} // namespace zelvix
