#pragma once

#include "DashboardEnvironment.h"
#include "DashboardViewModel.h"
#include "EventWait.h"
#include "FakeDashboardClock.h"
#include "maintenance/MaintenanceActionError.h"
#include "ScriptedMaintenance.h"
#include "fake/FakeRunningApplicationList.h"
#include "WorkThreadPool.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QPointer>
#include <QPromise>
#include <QSemaphore>
#include <QThread>

#include <deque>
#include <unistd.h>
#include <map>
#include <memory>

namespace zelvix::test {

/// Lets every piece of background work started so far finish and publish, including the
/// work its continuations start. Not for tests that hold a worker on purpose.
inline void drain()
{
    for (int round = 0; round < 10; ++round) {
        zelvix::platform::workThreadPool().waitForDone(5000);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        QCoreApplication::sendPostedEvents();
    }
}

/// Collectors that answer from scripts: each fast sample is taken from the front of its
/// queue (nothing once the queue is empty). Counts every call. Thread-safe.
class ScriptedCollectors final : public DashboardCollectors
{
public:
    std::deque<std::optional<MemoryStats>> memories;
    std::deque<std::optional<CPUStats>> cpus;
    std::deque<std::optional<NetworkThroughput>> networks;
    std::optional<DiskStats> diskSample;
    std::optional<BatteryStats> batterySample;
    std::optional<BatteryHealth> healthSample;
    ThermalLevel thermal = ThermalLevel::nominal;
    std::optional<double> temperature;
    std::optional<double> uptimeSample;
    std::vector<ProcessInfoEntry> processes;
    std::vector<FanReading> fanReadings;

    int fastSamples() const { QMutexLocker lock(&m_mutex); return m_fast; }
    int processSamples() const { QMutexLocker lock(&m_mutex); return m_processes; }
    int invalidations() const { QMutexLocker lock(&m_mutex); return m_invalidations; }
    /// Reads of the rates, of the volume and of the power (charge with health), counted.
    int networkReads() const { QMutexLocker lock(&m_mutex); return m_network; }
    int diskReads() const { QMutexLocker lock(&m_mutex); return m_disk; }
    int powerReads() const { QMutexLocker lock(&m_mutex); return m_power; }
    /// Reads of the processor's load and of the fans, counted.
    int cpuReads() const { QMutexLocker lock(&m_mutex); return m_cpu; }
    int fanReads() const { QMutexLocker lock(&m_mutex); return m_fans; }
    std::pair<ProcessSortMode, int> lastRequest() const { QMutexLocker lock(&m_mutex); return m_lastRequest; }
    void setProcesses(std::vector<ProcessInfoEntry> rows) { QMutexLocker lock(&m_mutex); processes = std::move(rows); }

    std::optional<MemoryStats> memory() override { return next(memories, true); }
    std::optional<CPUStats> cpuLoad() override { count(m_cpu); return next(cpus, false); }
    std::optional<NetworkThroughput> networkThroughput() override { count(m_network); return next(networks, false); }
    std::optional<DiskStats> disk(const QString&) override { count(m_disk); return diskSample; }
    std::optional<BatteryStats> battery() override { count(m_power); return batterySample; }
    std::optional<BatteryHealth> batteryHealth() override { return healthSample; }
    ThermalLevel thermalLevel() override { return thermal; }
    std::optional<double> cpuTemperatureCelsius() override { return temperature; }
    std::optional<double> uptime() override { return uptimeSample; }
    std::vector<ProcessInfoEntry> topProcesses(ProcessSortMode mode, int limit) override
    {
        QMutexLocker lock(&m_mutex);
        ++m_processes;
        m_lastRequest = {mode, limit};
        auto rows = processes;
        if (int(rows.size()) > limit)
            rows.resize(size_t(std::max(limit, 0)));
        return rows;
    }
    std::vector<FanReading> fans() override { QMutexLocker lock(&m_mutex); ++m_fans; return fanReadings; }
    void invalidateProcessCache() override { QMutexLocker lock(&m_mutex); ++m_invalidations; }

private:
    void count(int& reads) { QMutexLocker lock(&m_mutex); ++reads; }
    template <typename T> std::optional<T> next(std::deque<std::optional<T>>& queue, bool countsTick)
    {
        QMutexLocker lock(&m_mutex);
        if (countsTick)
            ++m_fast;
        if (queue.empty())
            return std::nullopt;
        auto value = queue.front();
        queue.pop_front();
        return value;
    }

    mutable QMutex m_mutex;
    int m_fast = 0;
    int m_processes = 0;
    int m_invalidations = 0;
    int m_network = 0;
    int m_disk = 0;
    int m_power = 0;
    int m_cpu = 0;
    int m_fans = 0;
    std::pair<ProcessSortMode, int> m_lastRequest{ProcessSortMode::memory, 0};
};

/// Records every signal and answers with a scripted outcome (sent by default).
class RecordingSignaller final : public platform::ProcessSignaller
{
public:
    struct Sent
    {
        qint32 pid;
        std::uint64_t startTime;
        QString name;
        int signal;
    };
    QHash<qint32, Outcome> outcomes;
    std::vector<Sent> sent;

    Outcome send(qint32 pid, std::uint64_t startTime, const QString& name, int signal) override
    {
        sent.push_back({pid, startTime, name, signal});
        return outcomes.value(pid, Outcome::sent);
    }
    std::vector<int> signalsTo(qint32 pid) const
    {
        std::vector<int> list;
        for (const Sent& s : sent) {
            if (s.pid == pid)
                list.push_back(s.signal);
        }
        return list;
    }
};

/// Records every priority change and answers with a scripted result (success by default).
class RecordingPriority final : public platform::ProcessPriority
{
public:
    QHash<qint32, bool> results;
    std::vector<std::pair<qint32, int>> changes;
    QMutex mutex;

    bool setNice(qint32 pid, std::uint64_t, const QString&, int nice) override
    {
        QMutexLocker lock(&mutex);
        changes.emplace_back(pid, nice);
        return results.value(pid, true);
    }
};

/// A memory purge the test finishes by hand.
class ManualPurge
{
public:
    QFuture<MemoryOptimizationResult> start()
    {
        ++started;
        m_promise = std::make_shared<QPromise<MemoryOptimizationResult>>();
        m_promise->start();
        return m_promise->future();
    }
    void finish(MemoryOptimizationResult result)
    {
        m_promise->addResult(result);
        m_promise->finish();
    }
    template <typename Error> void fail(Error error)
    {
        m_promise->setException(std::make_exception_ptr(error));
        m_promise->finish();
    }
    int started = 0;

private:
    std::shared_ptr<QPromise<MemoryOptimizationResult>> m_promise;
};

/// Every fake of the dashboard state, and an environment made of them.
struct DashboardFakes
{
    std::shared_ptr<ScriptedCollectors> collectors = std::make_shared<ScriptedCollectors>();
    std::shared_ptr<ScriptedMaintenance> maintenance = std::make_shared<ScriptedMaintenance>();
    std::shared_ptr<platform::FakeRunningApplicationList> applications =
        std::make_shared<platform::FakeRunningApplicationList>();
    std::shared_ptr<RecordingSignaller> signaller = std::make_shared<RecordingSignaller>();
    std::shared_ptr<RecordingPriority> priority = std::make_shared<RecordingPriority>();
    std::shared_ptr<FakeDashboardClock> clock = std::make_shared<FakeDashboardClock>();
    /// Bus names (and "window <id>" for ping windows) that do not answer the probe; every
    /// other one answers.
    QSet<QString> silentBusNames;
    QStringList probed;
    ManualPurge purge;
    bool purgeFinishesAtOnce = true;
    MemoryOptimizationResult purgeResult;
    bool indexerInstalled = true;
    DnsCacheFlush::Result flushResult{DnsCacheFlush::Result::Outcome::flushed, {}};
    PrivilegedOperations::Outcome privilegedOutcome = PrivilegedOperations::Outcome::done();
    /// Written from the workers the actions run on; read them after `drain()`.
    QStringList dnsFlushes;
    QStringList privilegedRequests;
    int poofs = 0;

    /// Several actions run at once, each on its own worker.
    void record(QStringList& list, const QString& entry)
    {
        const QMutexLocker locker(&recordLock);
        list << entry;
    }
    QMutex recordLock;

    DashboardEnvironment environment()
    {
        DashboardEnvironment env;
        env.collectors = collectors;
        env.maintenance = maintenance;
        env.applications = applications;
        env.signaller = signaller;
        env.priority = priority;
        env.clock = clock;
        env.isUnresponsive = [this](const platform::RunningApplication& app, double) {
            // Asked at its ping window where it has one, else at its bus name.
            const QString asked = app.pingWindow ? QStringLiteral("window %1").arg(*app.pingWindow)
                                                 : app.busName.value_or(QString());
            probed << asked;
            return QtFuture::makeReadyFuture(silentBusNames.contains(asked));
        };
        env.optimizeMemory = [this] {
            auto future = purge.start();
            if (purgeFinishesAtOnce)
                purge.finish(purgeResult);
            return future;
        };
        env.flushDNSCache = [this] {
            record(dnsFlushes, QStringLiteral("flush"));
            return flushResult;
        };
        env.indexerInstalled = [this] { return indexerInstalled; };
        env.runPrivileged = [this](HelperProtocol::Method method, const QStringList& arguments) {
            record(privilegedRequests, HelperProtocol::selector(method) + QLatin1Char(' ') + arguments.join(' '));
            return privilegedOutcome;
        };
        env.isTerminalChild = [](qint32) { return false; };
        env.protectedProcessNames = [] { return QStringList(); };
        env.playPoofSound = [this] { ++poofs; };
        return env;
    }
};

/// A sampled row with the fields the tests set.
inline ProcessInfoEntry row(qint32 pid, const QString& name, std::uint64_t startTime = 1000)
{
    ProcessInfoEntry entry;
    entry.id = pid;
    entry.name = name;
    entry.startTime = startTime;
    entry.ownerUid = std::uint32_t(::getuid());
    return entry;
}

/// A sampled row the process list flags as not responding.
inline ProcessInfoEntry hungRow(qint32 pid, const QString& name)
{
    ProcessInfoEntry entry = row(pid, name);
    entry.isUnresponsive = true;
    return entry;
}

/// A regular application with a bus name.
inline platform::RunningApplication application(qint32 pid, const QString& name, std::uint64_t startTime = 1000)
{
    platform::RunningApplication app;
    app.pid = pid;
    app.startTime = startTime;
    app.processName = name.toLower();
    app.localizedName = name;
    app.bundleIdentifier = QStringLiteral("org.example.") + name;
    app.bundleURL = QStringLiteral("/usr/share/applications/org.example.") + name + QStringLiteral(".desktop");
    app.busName = QStringLiteral("org.example.") + name;
    return app;
}

} // namespace zelvix::test
