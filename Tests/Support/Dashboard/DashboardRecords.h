#pragma once

#include "monitoring/BatteryHealth.h"
#include "monitoring/BatteryStats.h"
#include "monitoring/CPUStats.h"
#include "monitoring/DiskStats.h"
#include "monitoring/MemoryStats.h"
#include "monitoring/NetworkThroughput.h"
#include "monitoring/ProcessInfoEntry.h"

#include <QVariant>
#include <QVariantMap>

#include <optional>

namespace zelvix {

/// Reads the dashboard state's published records as a screen still hands them over untyped: a record as
/// the record type itself, as the value type the dashboard state publishes it as
/// (`DashboardMemoryItem`, ...; read whole), as another gadget with the record's field names,
/// or as a map of them;
/// an absent value as an invalid, null or undefined variant. Only the fields the window
/// shows are read; missing fields keep the record's defaults.
namespace DashboardRecords {

/// The value's fields by name, or none when the value is absent.
std::optional<QVariantMap> fields(const QVariant& value);

std::optional<MemoryStats> memory(const QVariant& value);
std::optional<CPUStats> cpu(const QVariant& value);
std::optional<DiskStats> disk(const QVariant& value);
std::optional<BatteryStats> battery(const QVariant& value);
std::optional<BatteryHealth> batteryHealth(const QVariant& value);
std::optional<NetworkThroughput> network(const QVariant& value);

/// A process row's fields by name, as the tests and captures hand rows to the stand-in: byte
/// counts and other wide figures as numbers, an absent one as null, and `canTerminate` beside
/// them. `toMap()` of a published `DashboardProcessItem` gives the same (registered here).
QVariantMap processFields(const ProcessInfoEntry& row);
/// A process row as a screen holds it: a `DashboardProcessItem`, or a map of its fields.
ProcessInfoEntry process(const QVariant& row);
/// A process row from a map of its fields (`processFields`'); fields it lacks keep their
/// defaults.
ProcessInfoEntry processFromMap(const QVariantMap& map);

} // namespace DashboardRecords

} // namespace zelvix
