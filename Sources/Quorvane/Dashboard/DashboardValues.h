#pragma once

#include "BatteryHealth.h"
#include "BatteryStats.h"
#include "DashboardProcessItem.h"
#include "CPUStats.h"
#include "DiskStats.h"
#include "FanReading.h"
#include "MemoryStats.h"
#include "MetricHistory.h"
#include "NetworkThroughput.h"
#include "ProcessInfoEntry.h"
#include "RamPressureDiagnostics.h"
#include "ThermalLevel.h"

#include <QSet>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace zelvix {

/// The dashboard's records as QML reads them: a record is a value type (`DashboardMemoryItem`,
/// `DashboardCPUItem`, `DashboardRamPressureItem`, ...) whose properties are the record's
/// fields; an absent record or field is null, byte counts and other numbers
/// are numbers (exact up to 2^53), enumerations are their case names, lists are lists.
/// A process row is a `DashboardProcessItem`, which carries `canTerminate` and `startTime`
/// besides its fields and is handed back to the process actions as it is; its fields as a map
/// are what `process` gives (the same conversion QVariant makes for `toMap()`).
namespace DashboardValues {

QVariant memory(const std::optional<MemoryStats>& value);
QVariant disk(const std::optional<DiskStats>& value);
QVariant battery(const std::optional<BatteryStats>& value);
QVariant batteryHealth(const std::optional<BatteryHealth>& value);
QVariant cpu(const std::optional<CPUStats>& value);
QVariant network(const std::optional<NetworkThroughput>& value);
QVariant ramPressureDiagnostics(const std::optional<RamPressureDiagnostics>& value);
QVariantList fans(const std::vector<FanReading>& value);
QVariantMap process(const ProcessInfoEntry& row);
/// The rows as `DashboardProcessItem` values.
QVariantList processes(const std::vector<ProcessInfoEntry>& rows);
/// The ids in ascending order.
QVariantList ids(const QSet<qint32>& ids);
QVariantList history(const MetricHistory& history);
QString thermalLevel(ThermalLevel level);
QVariant optionalNumber(const std::optional<double>& value);
QVariant optionalText(const std::optional<QString>& value);

/// A row handed back by a screen; fields it lacks keep their defaults.
ProcessInfoEntry processFromMap(const QVariantMap& map);
/// A row as a screen holds it: a `DashboardProcessItem`, or a map of its fields.
ProcessInfoEntry processFrom(const QVariant& row);

} // namespace DashboardValues

} // namespace zelvix
