#pragma once

#include "alerts/AlertsEnvironment.h"
#include "monitoring/MonitorClock.h"

#include <QFutureInterface>
#include <QHash>
#include <QMutex>
#include <QSet>

#include <functional>

namespace zelvix::test {

/// A clock the test moves by hand.
class ManualClock final : public MonitorClock
{
public:
    TimePoint now() override { return m_now; }
    void sleep(std::chrono::nanoseconds duration) override { m_now += duration; }
    void advance(std::chrono::seconds seconds) { m_now += seconds; }

private:
    TimePoint m_now = TimePoint(std::chrono::hours(1000));
};

/// Samples and process actions set by the test; records signals and cache drops.
/// The two worker calls are guarded, the rest is main-thread only.
class FakeAlertsEnvironment final : public AlertsEnvironment
{
public:
    struct Signal
    {
        qint32 pid;
        ProcessIdentity identity;
        int signal;
        friend bool operator==(const Signal&, const Signal&) = default;
    };

    platform::ThermalState thermalState() override { return thermal; }
    std::optional<DiskStats> disk(const QString& volumePath) override;
    std::optional<BatteryStats> battery() override { return batteryStats; }
    std::optional<BatteryHealth> batteryHealth() override { return health; }
    std::optional<MemoryStats> memory() override { return memoryStats; }
    QFuture<MemoryOptimizationResult> optimizeMemory() override;

    std::vector<ProcessInfoEntry> topProcessesByMemory(int limit) override;
    std::vector<UnresponsiveApplication> unresponsiveApplications(std::chrono::milliseconds timeout) override;

    void invalidateProcessCache() override { ++cacheDrops; }
    bool isActiveForegroundApplication(qint32 pid) override { return foreground.contains(pid); }
    bool isProtectedDeveloperProcess(const QString& name, const QStringList& userPatterns) override
    {
        return protectedNames.contains(name) || userPatterns.contains(name);
    }
    bool isTerminalChild(qint32 parentPid) override { return terminalParents.contains(parentPid); }
    std::optional<ProcessIdentity> processIdentity(qint32 pid) override;
    bool isPaused(qint32 pid) override { return paused.contains(pid); }
    bool sendSignal(qint32 pid, const ProcessIdentity& identity, int signal) override;

    void setProcesses(std::vector<ProcessInfoEntry> list);
    void setUnresponsiveApplications(std::vector<UnresponsiveApplication> list);
    /// A process known to the process table (and so alive).
    void addProcess(qint32 pid, std::uint64_t startTime, const QString& name);
    void endProcess(qint32 pid) { processes.remove(pid); }
    std::vector<Signal> sentSignals() const { return m_sent; }
    int optimizerRuns() const { return m_optimizerRuns; }
    /// The worker calls in the order they began and ended ("sample begun", "sample ended",
    /// "probe begun", "probe ended").
    QStringList workerCalls();

    platform::ThermalState thermal = platform::ThermalState::nominal;
    std::optional<DiskStats> diskStats;
    QStringList diskVolumes;
    std::optional<BatteryStats> batteryStats;
    std::optional<BatteryHealth> health;
    std::optional<MemoryStats> memoryStats;
    /// Each run answers through this; by default at once with `optimizerResult`.
    std::function<QFuture<MemoryOptimizationResult>()> optimizer;
    MemoryOptimizationResult optimizerResult;
    QSet<qint32> foreground;
    QStringList protectedNames;
    QSet<qint32> terminalParents;
    QSet<qint32> paused;
    QHash<qint32, ProcessIdentity> processes;
    bool signalsSucceed = true;
    int cacheDrops = 0;

private:
    QMutex m_mutex;
    std::vector<ProcessInfoEntry> m_processes;
    std::vector<UnresponsiveApplication> m_unresponsive;
    std::vector<Signal> m_sent;
    QStringList m_workerCalls;
    int m_optimizerRuns = 0;
};

/// A sampled process with the given figures.
ProcessInfoEntry process(qint32 pid, const QString& name, double memoryPercent, double cpuPercent = 0);

} // namespace zelvix::test
