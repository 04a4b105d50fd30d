#pragma once

#include "monitoring/BatteryHealth.h"
#include "monitoring/BatteryStats.h"
#include "DashboardBatteryHealthItem.h"
#include "DashboardBatteryItem.h"
#include "DashboardCPUItem.h"
#include "DashboardDiskItem.h"
#include "DashboardFanItem.h"
#include "DashboardMemoryItem.h"
#include "DashboardNetworkItem.h"
#include "DashboardProcessItem.h"
#include "DashboardRamPressureItem.h"
#include "monitoring/CPUStats.h"
#include "monitoring/DiskStats.h"
#include "monitoring/FanReading.h"
#include "monitoring/MemoryStats.h"
#include "dashboard/MetricHistory.h"
#include "monitoring/NetworkThroughput.h"
#include "monitoring/ProcessInfoEntry.h"
#include "monitoring/RamPressureDiagnostics.h"
#include "monitoring/ThermalLevel.h"

#include <QList>
#include <QSet>

#include <optional>
#include <vector>

namespace zelvix {

/// The dashboard's records as QML reads them: a record is a value type (`DashboardMemoryItem`,
/// `DashboardCPUItem`, `DashboardRamPressureItem`, ..., made from the optional record itself) whose
/// properties are the record's fields, with `available` false for an absent record; an absent field is null,
/// byte counts and other numbers are numbers (exact up to 2^53), enumerations are their case names, lists are
/// lists. A process row is a `DashboardProcessItem`, which carries `canTerminate` and `startTime` besides its
/// fields and is handed back to the process actions as it is.
namespace DashboardValues {

QList<DashboardFanItem> fans(const std::vector<FanReading>& value);
/// The rows as `DashboardProcessItem` values.
QList<DashboardProcessItem> processes(const std::vector<ProcessInfoEntry>& rows);
/// The ids in ascending order.
QList<int> ids(const QSet<qint32>& ids);
QList<double> history(const MetricHistory& history);
QString thermalLevel(ThermalLevel level);
/// The level a case name (`thermalLevel`'s) names; `unknown` for any other text.
ThermalLevel thermalLevelNamed(const QString& name);
/// A figure published as NaN while there is no reading (a temperature, the uptime): none then.
std::optional<double> reading(double value);

} // namespace DashboardValues

} // namespace zelvix
