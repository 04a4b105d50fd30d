#include "DashboardValues.h"

#include "DashboardBatteryHealthItem.h"
#include "DashboardBatteryItem.h"
#include "DashboardCPUItem.h"
#include "DashboardDiskItem.h"
#include "DashboardFanItem.h"
#include "DashboardMemoryItem.h"
#include "DashboardNetworkItem.h"
#include "DashboardRamPressureItem.h"
#include "DashboardValueLists.h"

#include "MemoryPressureLevel.h"
#include "ProcessMemoryCategory.h"

#include <algorithm>
#include <cmath>

namespace zelvix::DashboardValues {
namespace {

template <typename T> QVariant optional(const std::optional<T>& value)
{
    return value ? QVariant(double(*value)) : QVariant();
}

QVariant number(std::uint64_t value)
{
    return double(value);
}

QVariant number(std::int64_t value)
{
    return double(value);
}

} // namespace

QList<DashboardFanItem> fans(const std::vector<FanReading>& value)
{
    QList<DashboardFanItem> list;
    list.reserve(qsizetype(value.size()));
    for (const FanReading& fan : value)
        list.append(DashboardFanItem(fan));
    return list;
}

QVariantMap process(const ProcessInfoEntry& row)
{
    return QVariantMap{
        {QStringLiteral("id"), row.id},
        {QStringLiteral("name"), row.name},
        {QStringLiteral("cpuPercent"), row.cpuPercent},
        {QStringLiteral("memoryPercent"), row.memoryPercent},
        {QStringLiteral("memoryBytes"), number(row.memoryBytes)},
        {QStringLiteral("physicalFootprintBytes"), optional(row.physicalFootprintBytes)},
        {QStringLiteral("residentBytes"), optional(row.residentBytes)},
        {QStringLiteral("diskReadBytes"), number(row.diskReadBytes)},
        {QStringLiteral("diskWriteBytes"), number(row.diskWriteBytes)},
        {QStringLiteral("cpuTime"), row.cpuTime},
        {QStringLiteral("threadCount"), row.threadCount},
        {QStringLiteral("isPaused"), row.isPaused},
        {QStringLiteral("memoryGrowthBytes"), number(row.memoryGrowthBytes)},
        {QStringLiteral("isLeakSuspect"), row.isLeakSuspect},
        {QStringLiteral("isZombie"), row.isZombie},
        {QStringLiteral("isUnresponsive"), row.isUnresponsive},
        {QStringLiteral("parentPid"), row.parentPid},
        {QStringLiteral("isEfficiencyMode"), row.isEfficiencyMode},
        {QStringLiteral("executablePath"), optionalText(row.executablePath)},
        {QStringLiteral("openFileCount"), row.openFileCount},
        {QStringLiteral("openSocketCount"), row.openSocketCount},
        {QStringLiteral("totalFdCount"), row.totalFdCount},
        {QStringLiteral("nicePriority"), row.nicePriority},
        {QStringLiteral("startTime"), number(row.startTime)},
        {QStringLiteral("ownerUid"), optional(row.ownerUid)},
        {QStringLiteral("isKernelThread"), row.isKernelThread},
        {QStringLiteral("canTerminate"), row.canTerminate()},
    };
}

QList<DashboardProcessItem> processes(const std::vector<ProcessInfoEntry>& rows)
{
    QList<DashboardProcessItem> list;
    list.reserve(qsizetype(rows.size()));
    for (const ProcessInfoEntry& row : rows)
        list.append(DashboardProcessItem(row));
    return list;
}

QList<int> ids(const QSet<qint32>& ids)
{
    QList<int> sorted(ids.cbegin(), ids.cend());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}

QList<double> history(const MetricHistory& history)
{
    return history.samples();
}

QString thermalLevel(ThermalLevel level)
{
    switch (level) {
    case ThermalLevel::nominal: return QStringLiteral("nominal");
    case ThermalLevel::fair: return QStringLiteral("fair");
    case ThermalLevel::serious: return QStringLiteral("serious");
    case ThermalLevel::critical: return QStringLiteral("critical");
    case ThermalLevel::unknown: break;
    }
    return QStringLiteral("unknown");
}

ThermalLevel thermalLevelNamed(const QString& name)
{
    for (ThermalLevel level : {ThermalLevel::nominal, ThermalLevel::fair, ThermalLevel::serious, ThermalLevel::critical}) {
        if (name == thermalLevel(level))
            return level;
    }
    return ThermalLevel::unknown;
}

std::optional<double> reading(double value)
{
    return std::isnan(value) ? std::nullopt : std::optional<double>(value);
}

QVariant optionalText(const std::optional<QString>& value)
{
    return value ? QVariant(*value) : QVariant();
}

ProcessInfoEntry processFrom(const QVariant& row)
{
    if (row.metaType() == QMetaType::fromType<DashboardProcessItem>())
        return row.value<DashboardProcessItem>().entry();
    return processFromMap(row.toMap());
}

ProcessInfoEntry processFromMap(const QVariantMap& map)
{
    ProcessInfoEntry row;
    const auto has = [&](const char* key) {
        const auto it = map.constFind(QLatin1String(key));
        return it != map.constEnd() && it->isValid() && !it->isNull();
    };
    const auto at = [&](const char* key) { return map.value(QLatin1String(key)); };
    row.id = at("id").toInt();
    row.name = at("name").toString();
    row.cpuPercent = at("cpuPercent").toDouble();
    row.memoryPercent = at("memoryPercent").toDouble();
    row.memoryBytes = std::uint64_t(at("memoryBytes").toDouble());
    if (has("physicalFootprintBytes"))
        row.physicalFootprintBytes = std::uint64_t(at("physicalFootprintBytes").toDouble());
    if (has("residentBytes"))
        row.residentBytes = std::uint64_t(at("residentBytes").toDouble());
    row.diskReadBytes = std::uint64_t(at("diskReadBytes").toDouble());
    row.diskWriteBytes = std::uint64_t(at("diskWriteBytes").toDouble());
    if (has("cpuTime"))
        row.cpuTime = at("cpuTime").toString();
    if (has("threadCount"))
        row.threadCount = at("threadCount").toInt();
    row.isPaused = at("isPaused").toBool();
    row.memoryGrowthBytes = std::int64_t(at("memoryGrowthBytes").toDouble());
    row.isLeakSuspect = at("isLeakSuspect").toBool();
    row.isZombie = at("isZombie").toBool();
    row.isUnresponsive = at("isUnresponsive").toBool();
    row.parentPid = at("parentPid").toInt();
    row.isEfficiencyMode = at("isEfficiencyMode").toBool();
    if (has("executablePath"))
        row.executablePath = at("executablePath").toString();
    row.openFileCount = at("openFileCount").toInt();
    row.openSocketCount = at("openSocketCount").toInt();
    row.totalFdCount = at("totalFdCount").toInt();
    row.nicePriority = at("nicePriority").toInt();
    row.startTime = std::uint64_t(at("startTime").toDouble());
    if (has("ownerUid"))
        row.ownerUid = std::uint32_t(at("ownerUid").toDouble());
    row.isKernelThread = at("isKernelThread").toBool();
    return row;
}

} // namespace zelvix::DashboardValues


namespace zelvix {
namespace {

// `toMap()` of a process row gives its fields, for the readers that take a row as a map.
[[maybe_unused]] const bool recordsToMaps = [] {
    QMetaType::registerConverter<DashboardProcessItem, QVariantMap>(
        [](const DashboardProcessItem& row) { return DashboardValues::process(row.entry()); });
    return true;
}();

} // namespace
} // namespace zelvix
