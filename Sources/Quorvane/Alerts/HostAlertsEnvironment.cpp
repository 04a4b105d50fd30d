/*
 * Connects the alert checks to this machine by passing each question to the collector, process
 * list, optimizer or signaller that can answer it. The object keeps no data of its own, so the
 * shared instance serves all callers. Process identities made here from the start time and name
 * come back with a later signal, which ties that signal to the process first seen.
 */
#include "HostAlertsEnvironment.h"

#include "HungApplicationProbe.h"
#include "monitoring/MemoryOptimizer.h"
#include "monitoring/ProcessList.h"
#include "ProcessSignaller.h"
#include "ProcessTable.h"
#include "RunningDesktopApplications.h"
#include "monitoring/SmartProcessGuardian.h"
#include "monitoring/SystemStats.h"

namespace zelvix {

HostAlertsEnvironment& HostAlertsEnvironment::shared()
{
    // Built on the first call; C++ guarantees a single construction even if several threads arrive
    // together.
    static HostAlertsEnvironment environment;
    return environment;
}

platform::ThermalState HostAlertsEnvironment::thermalState()
{
    return platform::ThermalStateReader::system().thermalState();
}

std::optional<DiskStats> HostAlertsEnvironment::disk(const QString& volumePath)
{
    return SystemStats::disk(volumePath);
}

std::optional<BatteryStats> HostAlertsEnvironment::battery()
{
    return SystemStats::battery();
}

std::optional<BatteryHealth> HostAlertsEnvironment::batteryHealth()
{
    return SystemStats::batteryHealth();
}

std::optional<MemoryStats> HostAlertsEnvironment::memory()
{
    return SystemStats::memory();
}

QFuture<MemoryOptimizationResult> HostAlertsEnvironment::optimizeMemory()
{
    return MemoryOptimizer::optimizeMemory();
}

std::vector<ProcessInfoEntry> HostAlertsEnvironment::topProcessesByMemory(int limit)
{
    return ProcessList::shared().top(ProcessSortMode::memory, limit);
}

std::vector<AlertsEnvironment::UnresponsiveApplication>
HostAlertsEnvironment::unresponsiveApplications(std::chrono::milliseconds timeout)
{
    return HungApplicationProbe::unresponsiveApplications(
        RunningDesktopApplications::shared(), UnresponsiveAppDetector::Pingers::system(), timeout);
}

void HostAlertsEnvironment::invalidateProcessCache()
{
    ProcessList::shared().invalidateCache();
}

// A fixed answer, not a lookup, which is why the id has no name. It makes every process count as
// the one in front, and automatic throttling leaves that one running.
bool HostAlertsEnvironment::isActiveForegroundApplication(qint32)
{
    return true;
}

bool HostAlertsEnvironment::isProtectedDeveloperProcess(const QString& name, const QStringList& userPatterns)
{
    return SmartProcessGuardian::isProtectedDeveloperProcess(name, userPatterns);
}

bool HostAlertsEnvironment::isTerminalChild(qint32 parentPid)
{
    return SmartProcessGuardian::isTerminalChild(parentPid);
}

std::optional<AlertsEnvironment::ProcessIdentity> HostAlertsEnvironment::processIdentity(qint32 pid)
{
    // Zero and negative ids do not name a single process; in POSIX signal calls they address
    // groups.
    if (pid <= 0)
        return std::nullopt;
    const auto record = platform::ProcessTable::system().process(pid);
    if (!record)
        return std::nullopt;
    // The start time tells the process apart from a later one that was given the same id.
    return ProcessIdentity{record->startTime, record->name};
}

bool HostAlertsEnvironment::isPaused(qint32 pid)
{
    const auto record = platform::ProcessTable::system().process(pid);
    // Linux reports T for a process stopped by a signal and t for one stopped by a tracer. A
    // process that has ended counts as not paused.
    return record && (record->state == 'T' || record->state == 't');
}

bool HostAlertsEnvironment::sendSignal(qint32 pid, const ProcessIdentity& identity, int signal)
{
    // Any outcome other than sent becomes false, so the caller learns that no signal went out but
    // not why.
    return platform::ProcessSignaller::system().send(pid, identity.startTime, identity.name, signal) ==
           platform::ProcessSignaller::Outcome::sent;
}

} // namespace zelvix
