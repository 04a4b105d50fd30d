/*
 * Answers the alert code from values a test stored in advance, and records the signals, optimizer
 * runs and worker calls it makes. The process sample and the application probe may run on a worker
 * thread, so their lists and the shared call log sit behind one mutex, which the setters and the
 * log reader take too. Process identities live in a separate unguarded table that decides whether
 * a signal succeeds.
 */
#include "FakeAlertsEnvironment.h"

#include <QMutexLocker>
#include <QPromise>

namespace zelvix::test {

std::optional<DiskStats> FakeAlertsEnvironment::disk(const QString& volumePath)
{
    diskVolumes << volumePath;
    return diskStats;
}

QFuture<MemoryOptimizationResult> FakeAlertsEnvironment::optimizeMemory()
{
    ++m_optimizerRuns;
    // A test that wants a slow or failing run sets this function; the finished future below is
    // only the default.
    if (optimizer)
        return optimizer();
    // The promise is finished before its future is handed out, so the caller receives a future
    // that already holds its result.
    QPromise<MemoryOptimizationResult> promise;
    promise.start();
    promise.addResult(optimizerResult);
    promise.finish();
    return promise.future();
}

std::vector<ProcessInfoEntry> FakeAlertsEnvironment::topProcessesByMemory(int limit)
{
    // The lock spans both log entries, so a sample's pair always stands together in the log.
    QMutexLocker lock(&m_mutex);
    m_workerCalls << QStringLiteral("sample begun");
    std::vector<ProcessInfoEntry> list = m_processes;
    // Entries are cut from the end and never sorted, so the test must list them in the order it
    // wants: with 12 entries and a limit of 10, the first ten remain.
    if (int(list.size()) > limit)
        list.resize(size_t(limit));
    m_workerCalls << QStringLiteral("sample ended");
    return list;
}

std::vector<AlertsEnvironment::UnresponsiveApplication>
FakeAlertsEnvironment::unresponsiveApplications(std::chrono::milliseconds)
{
    QMutexLocker lock(&m_mutex);
    m_workerCalls << QStringLiteral("probe begun") << QStringLiteral("probe ended");
    return m_unresponsive;
}

QStringList FakeAlertsEnvironment::workerCalls()
{
    QMutexLocker lock(&m_mutex);
    return m_workerCalls;
}

std::optional<AlertsEnvironment::ProcessIdentity> FakeAlertsEnvironment::processIdentity(qint32 pid)
{
    const auto it = processes.constFind(pid);
    if (it == processes.constEnd())
        return std::nullopt;
    return *it;
}

bool FakeAlertsEnvironment::sendSignal(qint32 pid, const ProcessIdentity& identity, int signal)
{
    // Recorded before the outcome is known, so refused signals show up in sentSignals() as well.
    m_sent.push_back({pid, identity, signal});
    // A pid missing from the table yields an empty optional, which never equals an identity; a
    // reused pid fails on its start time or name.
    return signalsSucceed && processIdentity(pid) == identity;
}

void FakeAlertsEnvironment::setProcesses(std::vector<ProcessInfoEntry> list)
{
    QMutexLocker lock(&m_mutex);
    m_processes = std::move(list);
}

void FakeAlertsEnvironment::setUnresponsiveApplications(std::vector<UnresponsiveApplication> list)
{
    QMutexLocker lock(&m_mutex);
    m_unresponsive = std::move(list);
}

void FakeAlertsEnvironment::addProcess(qint32 pid, std::uint64_t startTime, const QString& name)
{
    // Inserting under a known pid replaces its identity, which is how a test plays a reused pid.
    processes.insert(pid, {startTime, name});
}

ProcessInfoEntry process(qint32 pid, const QString& name, double memoryPercent, double cpuPercent)
{
    ProcessInfoEntry entry;
    entry.id = pid;
    entry.name = name;
    entry.memoryPercent = memoryPercent;
    entry.cpuPercent = cpuPercent;
    entry.parentPid = 1;
    // Derived from the pid so that a test can register the matching identity: pid 4242 starts at
    // 42420.
    entry.startTime = std::uint64_t(pid) * 10;
    return entry;
}

} // namespace zelvix::test
