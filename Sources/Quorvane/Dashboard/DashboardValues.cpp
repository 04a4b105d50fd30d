/*
 * Converts monitoring records and figures into the lists, names and optionals that the dashboard
 * exchanges with QML. The functions keep no state; the list builders preserve the order of their
 * input and give an empty list for an empty one.
 */
#include "DashboardValues.h"

#include "DashboardBatteryHealthItem.h"
#include "DashboardBatteryItem.h"
#include "DashboardCPUItem.h"
#include "DashboardDiskItem.h"
#include "DashboardFanItem.h"
#include "DashboardMemoryItem.h"
#include "DashboardNetworkItem.h"
#include "DashboardRamPressureItem.h"
#include "dashboard/DashboardValueLists.h"

#include "monitoring/MemoryPressureLevel.h"
#include "monitoring/ProcessMemoryCategory.h"

#include <algorithm>
#include <cmath>

namespace zelvix::DashboardValues {

QList<DashboardFanItem> fans(const std::vector<FanReading>& value)
{
    QList<DashboardFanItem> list;
    list.reserve(qsizetype(value.size()));
    for (const FanReading& fan : value)
        list.append(DashboardFanItem(fan));
    return list;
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
    // A QSet has no defined order, so the ids are sorted to give equal sets equal lists: {42, 7}
    // becomes 7, 42.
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
    // Also reached by a value outside the enumeration, since the switch has no default.
    return QStringLiteral("unknown");
}

ThermalLevel thermalLevelNamed(const QString& name)
{
    // Compares against thermalLevel's own output, so the two directions cannot drift apart. The
    // match is exact: "fair" is found, "Fair" gives unknown.
    for (ThermalLevel level : {ThermalLevel::nominal, ThermalLevel::fair, ThermalLevel::serious, ThermalLevel::critical}) {
        if (name == thermalLevel(level))
            return level;
    }
    return ThermalLevel::unknown;
}

std::optional<double> reading(double value)
{
    // NaN never equals itself, so it needs isnan rather than a comparison; zero is kept as a real
    // reading.
    return std::isnan(value) ? std::nullopt : std::optional<double>(value);
}

} // namespace zelvix::DashboardValues
