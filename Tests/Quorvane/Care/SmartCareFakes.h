/*
 * Builds a full SmartCareServices from scripted answers, so that smart care can scan and run
 * without a real disk, bus or clock. A test fills the fields of SmartCareNeighbours and calls
 * services(), which copies most of them into closures at that moment; a field changed later does
 * not reach closures already made. The application list and the record are held by shared pointer
 * instead, so a test can alter running applications or hung names between a scan and a run. The
 * closures write to the record under its mutex, since they may be called off the test's own
 * thread.
 */
#pragma once

#include "SmartCareServices.h"
#include "WorkerGate.h"
#include "fake/FakeRunningApplicationList.h"

#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <atomic>
#include <stdexcept>

namespace zelvix::test {

/// Sizes by folder path; any other folder measures 0.
class TableFolderMeasure final : public FolderMeasure
{
public:
    explicit TableFolderMeasure(QHash<QString, std::int64_t> sizes) : m_sizes(std::move(sizes)) {}
    std::int64_t directorySize(const QString& folder) const override { return m_sizes.value(folder, 0); }

private:
    QHash<QString, std::int64_t> m_sizes;
};

/// Every neighbour of smart care as a scripted stand-in that records what it was asked.
/// The answers are set before a scan or run starts; the records are read after it.
struct SmartCareNeighbours
{
    QString home = QStringLiteral("/fixture/home");
    QHash<QString, std::int64_t> folderSizes;
    QStringList trashFolders;
    std::vector<DiskScanItem> brokenDownloads;
    std::vector<MessengerAppCache> messengers;
    QList<PersistenceScanItem> persistence;
    std::vector<ProcessInfoEntry> processes;
    // Shared with the closure that services() makes, so setApplications() called after a scan is
    // seen by the following run.
    std::shared_ptr<platform::FakeRunningApplicationList> applications =
        std::make_shared<platform::FakeRunningApplicationList>();
    /// Bus names that never answer (may change between a scan and a run).
    void setHung(QStringList busNames)
    {
        // The probe reads the hung names under this same mutex, possibly on another thread.
        // Writing through the shared record is what lets the change reach closures made earlier.
        QMutexLocker lock(&record->mutex);
        record->hung = std::move(busNames);
    }
    std::optional<MemoryStats> memory;
    // A fixed instant, so ages and cutoffs do not depend on the day the tests run.
    std::chrono::system_clock::time_point now = std::chrono::system_clock::from_time_t(1'800'000'000);

    /// What the clean-ups free; absent throws.
    std::optional<std::int64_t> cachesFreed = 0;
    // Plain numbers, unlike the optional ones around them: the crash report and messenger
    // clean-ups have no scripted way to fail.
    std::int64_t crashFreed = 0;
    std::int64_t messengersFreed = 0;
    std::optional<std::int64_t> trashFreed = 0;
    std::optional<std::int64_t> memoryFreed = 0;

    /// Held shut, these keep the cleanup pillar or the Trash step waiting.
    std::shared_ptr<WorkerGate> cleanupGate;
    std::shared_ptr<WorkerGate> trashGate;

    // Kept behind a shared pointer that the recording closures copy, so they can still write to it
    // after the SmartCareNeighbours object is gone. Copying that object shares the record;
    // assigning a new one starts from zero.
    struct Record
    {
        QMutex mutex;
        QStringList probes;
        QList<double> probeTimeouts;
        int probesAtOnce = 0;
        int mostProbesAtOnce = 0;
        int cachesCleaned = 0;
        std::vector<platform::RemovalCandidate> cachesListed;
        std::vector<std::vector<platform::RemovalCandidate>> crashReportsListed;
        std::vector<platform::TrashEntry> trashListed;
        std::vector<std::vector<MessengerAppCache>> messengerCleans;
        int trashEmptied = 0;
        int memoryOptimized = 0;
        int dnsFlushes = 0;
        int sounds = 0;
        QList<std::int64_t> waits;
        int largestAsked = 0;
        QStringList hung;
    };
    std::shared_ptr<Record> record = std::make_shared<Record>();

    // Each call takes a fresh snapshot of the fields, but the closures of several calls write to
    // one record, so the counts add up across scanners made from the same object.
    SmartCareServices services() const
    {
        SmartCareServices s;
        s.paths = platform::HostPaths(QStringLiteral("/"), home);
        s.downloadsFolder = home + QStringLiteral("/Pobrane");
        s.folders = std::make_shared<TableFolderMeasure>(folderSizes);
        // Each Trash folder, and the cache folder, lists as one item of its table size.
        s.listTrash = [folders = trashFolders, sizes = folderSizes] {
            std::vector<platform::TrashEntry> entries;
            for (const QString& folder : folders) {
                platform::TrashEntry entry;
                entry.folder.path = folder;
                entry.item.path = folder + QStringLiteral("/item");
                // A Trash folder missing from the table still lists its one item, with 0 bytes.
                entry.item.measuredBytes = sizes.value(folder, 0);
                entries.push_back(entry);
            }
            return entries;
        };
        s.listUserCaches = [caches = home + QStringLiteral("/Library/Caches"), sizes = folderSizes] {
            std::vector<platform::RemovalCandidate> listed;
            // Asked with contains, not by size: a cache folder absent from the table lists
            // nothing, while one entered with 0 lists an item of 0 bytes.
            if (sizes.contains(caches)) {
                platform::RemovalCandidate item;
                item.path = caches + QStringLiteral("/item");
                item.measuredBytes = sizes.value(caches);
                listed.push_back(item);
            }
            return listed;
        };
        // Answers for exactly the downloads folder set above; another path gets an empty list.
        s.brokenDownloads = [items = brokenDownloads, expected = s.downloadsFolder](const QString& folder) {
            return folder == expected ? items : std::vector<DiskScanItem>{};
        };
        // The gate pointer is copied here, so a gate assigned to the field after services() would
        // hold nothing back.
        s.scanMessengers = [apps = messengers, gate = cleanupGate] {
            if (gate)
                gate->wait();
            return apps;
        };
        auto r = record;
        s.cleanMessengers = [r, freed = messengersFreed](const std::vector<MessengerAppCache>& apps) {
            QMutexLocker lock(&r->mutex);
            r->messengerCleans.push_back(apps);
            return freed;
        };
        s.persistenceEntries = [items = persistence] { return items; };
        s.largestProcesses = [r, list = processes](int limit) {
            {
                QMutexLocker lock(&r->mutex);
                r->largestAsked = limit;
            }
            auto top = list;
            // The list is cut, not sorted, so a test must give its rows largest first. Without the
            // size check, resize would pad a short list with default entries.
            if (top.size() > std::size_t(limit))
                top.resize(limit);
            return top;
        };
        s.applications = [list = applications]() -> platform::RunningApplicationList& { return *list; };
        s.isUnresponsive = [r](const QString& busName, double timeout) {
            {
                QMutexLocker lock(&r->mutex);
                r->probes << busName;
                r->probeTimeouts << timeout;
                // Counts probes now inside and keeps the highest number seen, which shows whether
                // the caller asks one at a time.
                r->mostProbesAtOnce = std::max(r->mostProbesAtOnce, ++r->probesAtOnce);
            }
            // The sleep happens with the lock released. If it were held, overlapping probes would
            // queue on the mutex and the highest count could not pass 1.
            QThread::msleep(2);
            QMutexLocker lock(&r->mutex);
            --r->probesAtOnce;
            return r->hung.contains(busName);
        };
        s.memory = [m = memory] { return m; };
        // Turns an absent amount into an exception, the scripted form of a clean-up that fails.
        const auto orThrow = [](std::optional<std::int64_t> value) {
            if (!value)
                throw std::runtime_error("refused");
            return *value;
        };
        // The call is recorded before orThrow runs, so a refused clean-up is still counted as
        // asked.
        s.cleanUserCaches = [r, orThrow, freed = cachesFreed](const std::vector<platform::RemovalCandidate>& listed) {
            {
                QMutexLocker lock(&r->mutex);
                ++r->cachesCleaned;
                r->cachesListed = listed;
            }
            return orThrow(freed);
        };
        s.cleanCrashReports = [r, freed = crashFreed](const std::vector<platform::RemovalCandidate>& listed) {
            QMutexLocker lock(&r->mutex);
            r->crashReportsListed.push_back(listed);
            return freed;
        };
        s.emptyTrash = [r, orThrow, freed = trashFreed, gate = trashGate](const std::vector<platform::TrashEntry>& listed) {
            // Waits before taking the mutex, so a held Trash step does not block other closures
            // that use the record.
            if (gate)
                gate->wait();
            {
                QMutexLocker lock(&r->mutex);
                ++r->trashEmptied;
                r->trashListed = listed;
            }
            return orThrow(freed);
        };
        s.optimizeMemory = [r, orThrow, freed = memoryFreed] {
            {
                QMutexLocker lock(&r->mutex);
                ++r->memoryOptimized;
            }
            return orThrow(freed);
        };
        s.flushDNS = [r] {
            QMutexLocker lock(&r->mutex);
            ++r->dnsFlushes;
        };
        s.playCompletionSound = [r] {
            QMutexLocker lock(&r->mutex);
            ++r->sounds;
        };
        s.now = [t = now] { return t; };
        // No real waiting: the condition is asked a few times, as the clock would pass.
        s.waitFor = [r](const std::function<bool()>& condition, std::chrono::milliseconds limit) {
            {
                QMutexLocker lock(&r->mutex);
                r->waits << limit.count();
            }
            // A condition that holds at the first look is asked once; one that stays false is
            // asked three times and gives false. The limit is only recorded.
            for (int look = 0; look < 3; ++look) {
                if (condition())
                    return true;
            }
            return false;
        };
        return s;
    }
};

/// A regular application with a launcher entry and a bus name.
inline platform::RunningApplication regularApp(qint32 pid, const QString& id, std::uint64_t startTime = 100)
{
    platform::RunningApplication app;
    app.pid = pid;
    app.startTime = startTime;
    // For "org.example.App1" the process name becomes "app1" and the shown name "App1".
    app.processName = id.section(QLatin1Char('.'), -1).toLower();
    app.bundleIdentifier = id;
    app.localizedName = id.section(QLatin1Char('.'), -1);
    // The bus name equals the identifier, so a test can pass the same text to setHung().
    app.busName = id;
    return app;
}

// A row as the process list gives it, named after its pid: 101 becomes "p101".
inline ProcessInfoEntry processRow(qint32 pid)
{
    ProcessInfoEntry entry;
    entry.id = pid;
    entry.name = QStringLiteral("p%1").arg(pid);
    return entry;
}

} // namespace zelvix::test
