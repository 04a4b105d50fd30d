#pragma once

#include "BatteryHealth.h"
#include "BatteryStats.h"
#include "CPUStats.h"
#include "DiskStats.h"
#include "FanReading.h"
#include "MemoryStats.h"
#include "NetworkThroughput.h"
#include "ThermalLevel.h"

#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <optional>
#include <vector>

namespace zelvix {

/// Reads the dashboard state's published values as QML hands them back to C++: a record as
/// the record type itself, as the value type the dashboard state publishes it as
/// (`DashboardMemoryItem`, ...; read whole), as another gadget with the record's field names,
/// or as a map of them;
/// an absent value as an invalid, null or undefined variant. Only the fields the window
/// shows are read; missing fields keep the record's defaults.
namespace DashboardRecords {

/// The value's fields by name, or none when the value is absent.
std::optional<QVariantMap> fields(const QVariant& value);
/// A number (integer or real), or none when absent or not a number.
std::optional<double> number(const QVariant& value);

std::optional<MemoryStats> memory(const QVariant& value);
std::optional<CPUStats> cpu(const QVariant& value);
std::optional<DiskStats> disk(const QVariant& value);
std::optional<BatteryStats> battery(const QVariant& value);
std::optional<BatteryHealth> batteryHealth(const QVariant& value);
std::optional<NetworkThroughput> network(const QVariant& value);
/// The fan readings: the list itself or a list of records; entries that are not records are
/// left out.
std::vector<FanReading> fans(const QVariant& value);
/// The level as its case, its case name ("fair") or its position (0 to 4); anything else
/// is `unknown`.
ThermalLevel thermalLevel(const QVariant& value);
/// A history's samples, oldest first: the history itself, its `samples` field or a list.
QVariantList samples(const QVariant& history);

} // namespace DashboardRecords

} // namespace zelvix
