/*
 * Decides which processes count as the system's own, and turns sampled figures into values the
 * dashboard can show. The name test is the base: the row test adds a check for this program's own
 * process, and the snapshots combine it with a limit on the process id. Nothing here keeps state,
 * so calls can come in any order.
 */
#include "dashboard/DashboardRules.h"

#include "monitoring/SmartProcessGuardian.h"

#include <algorithm>
#include <unistd.h>

namespace zelvix::DashboardRules {

bool isSystemCriticalName(const QString& name)
{
    const QString lower = name.toLower();
    return lower == QLatin1String("windowserver") || lower == QLatin1String("kernel_task") ||
           lower == QLatin1String("loginwindow") || lower == QLatin1String("launchd") ||
           lower.contains(QLatin1String("zelvix")) || SmartProcessGuardian::isDesktopCriticalProcess(name);
}

bool isSystemCritical(const ProcessInfoEntry& row)
{
    return isSystemCriticalName(row.name) || SmartProcessGuardian::isOwnProcess(row.id, row.name, row.executablePath);
}

double usedMemoryFraction(const MemoryStats& memory)
{
    // A total of 0 gives an available share of 0 and so a used fraction of 1. With 16 GiB in total
    // and 4 GiB available the result is 1 − 0.25 = 0.75.
    const double available =
        memory.totalBytes == 0 ? 0.0 : double(memory.availableBytes) / double(memory.totalBytes);
    return std::clamp(1.0 - available, 0.0, 1.0);
}

std::vector<ProcessMemorySnapshot> memorySnapshots(const std::vector<ProcessInfoEntry>& rows)
{
    std::vector<ProcessMemorySnapshot> snapshots;
    snapshots.reserve(rows.size());
    for (const ProcessInfoEntry& row : rows) {
        ProcessMemorySnapshot snapshot;
        snapshot.id = row.id;
        snapshot.name = row.name;
        snapshot.memoryBytes = row.memoryBytes;
        // Ids below 2 are critical whatever name they carry.
        snapshot.isSystemCritical = row.id < 2 || isSystemCriticalName(row.name);
        snapshot.isDevOrAI = SmartProcessGuardian::isProtectedDeveloperProcess(row.name, {});
        snapshots.push_back(std::move(snapshot));
    }
    return snapshots;
}

ProcessInfoEntry madeUpRow(const platform::RunningApplication& application)
{
    ProcessInfoEntry row;
    row.id = application.pid;
    row.name = application.localizedName.value_or(QStringLiteral("Unknown"));
    row.cpuTime = QStringLiteral("0:00.00");
    row.threadCount = 1;
    row.isUnresponsive = true;
    row.startTime = application.startTime;
    row.ownerUid = std::uint32_t(::getuid());
    return row;
}

} // namespace zelvix::DashboardRules
