#pragma once

#include "monitoring/BatteryHealth.h"
#include "monitoring/BatteryStats.h"
#include "monitoring/DiskStats.h"
#include "monitoring/MemoryOptimizationResult.h"
#include "monitoring/MemoryStats.h"
#include "monitoring/ProcessInfoEntry.h"
#include "ThermalStateReader.h"

#include <QFuture>
#include <QString>
#include <QStringList>

#include <chrono>
#include <optional>
#include <vector>

namespace zelvix {

/// What the alerts monitor samples and the few things it does to processes.
/// `HostAlertsEnvironment` is the machine's; tests use a fake. The samples and the
/// process actions are called on the main thread, except `topProcessesByMemory` and
/// `unresponsiveApplications`, which run on a worker.
class AlertsEnvironment
{
public:
    /// Which process a pid names: the kernel's start marker and its name in the process
    /// table. A signal goes out only while the pid still names this process.
    struct ProcessIdentity
    {
        std::uint64_t startTime = 0;
        QString name;

        friend bool operator==(const ProcessIdentity&, const ProcessIdentity&) = default;
    };

    /// A regular application that did not answer the responsiveness probe in time.
    struct UnresponsiveApplication
    {
        qint32 pid = 0;
        QString name;
    };

    virtual ~AlertsEnvironment() = default;

    virtual platform::ThermalState thermalState() = 0;
    virtual std::optional<DiskStats> disk(const QString& volumePath) = 0;
    virtual std::optional<BatteryStats> battery() = 0;
    virtual std::optional<BatteryHealth> batteryHealth() = 0;
    virtual std::optional<MemoryStats> memory() = 0;
    /// The memory purge; runs off the main thread.
    virtual QFuture<MemoryOptimizationResult> optimizeMemory() = 0;

    /// Worker thread: the processes with the largest memory use, largest first.
    virtual std::vector<ProcessInfoEntry> topProcessesByMemory(int limit) = 0;
    /// Worker thread: regular applications that missed the probe, in order of completion.
    virtual std::vector<UnresponsiveApplication>
    unresponsiveApplications(std::chrono::milliseconds timeout) = 0;

    /// Drops the process list's cached sample, so the next sample is fresh.
    virtual void invalidateProcessCache() = 0;
    /// Whether `pid` is the application the user works in now. Where that cannot be
    /// known, true: a process is never paused on a guess that it is in the background.
    virtual bool isActiveForegroundApplication(qint32 pid) = 0;
    virtual bool isProtectedDeveloperProcess(const QString& name, const QStringList& userPatterns) = 0;
    virtual bool isTerminalChild(qint32 parentPid) = 0;
    /// The process that has `pid` now; absent when none has.
    virtual std::optional<ProcessIdentity> processIdentity(qint32 pid) = 0;
    /// Whether the process is stopped (paused by the user or throttled).
    virtual bool isPaused(qint32 pid) = 0;
    /// Sends `signal` when `pid` still names `identity` and belongs to this user; true
    /// when it was delivered.
    virtual bool sendSignal(qint32 pid, const ProcessIdentity& identity, int signal) = 0;
};

} // namespace zelvix
