#pragma once

#include "monitoring/MemoryStats.h"
#include "monitoring/ProcessInfoEntry.h"
#include "monitoring/ProcessMemorySnapshot.h"
#include "RunningApplication.h"

#include <QString>

#include <vector>

namespace zelvix {

/// The dashboard state's fixed rules on processes and samples. Any thread.
namespace DashboardRules {

/// The system's own processes, never listed as hung nor quit in bulk: the names
/// "windowserver", "kernel_task", "loginwindow", "launchd" (any letter case) and any name
/// containing "zelvix", and on this desktop also the session's own processes (compositor,
/// X server, service manager, message bus, sound server) and this program.
bool isSystemCritical(const ProcessInfoEntry& row);
bool isSystemCriticalName(const QString& name);

/// The used share of memory, 1 − available ÷ total (the available share counts as 0 for
/// a total of 0), kept within 0…1.
double usedMemoryFraction(const MemoryStats& memory);

/// One snapshot per row, in order, for the memory-pressure diagnosis.
std::vector<ProcessMemorySnapshot> memorySnapshots(const std::vector<ProcessInfoEntry>& rows);

/// The row shown for a hung application that has no sampled row: its name ("Unknown"
/// without one), no figures, one thread, "0:00.00" of processor time, flagged hung. It
/// keeps the application's start time and this user's id, so it can still be acted on.
ProcessInfoEntry madeUpRow(const platform::RunningApplication& application);

} // namespace DashboardRules

} // namespace zelvix
