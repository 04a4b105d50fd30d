#pragma once

#include "cleanup/DiskScanItem.h"
#include "care/FolderMeasure.h"
#include "HostPaths.h"
#include "maintenance/MaintenanceEnvironment.h"
#include "monitoring/MemoryStats.h"
#include "sweepers/MessengerAppCache.h"
#include "PersistenceScanItem.h"
#include "monitoring/ProcessInfoEntry.h"
#include "RunningApplicationList.h"
#include "care/SmartCarePlan.h"

#include <QList>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zelvix {

/// Everything smart care reads and changes, one entry per neighbour, so that tests replace
/// each with a fake. Every call blocks and is made from a pool thread; the three pillars call
/// theirs at the same time, so no two pillars share an entry. The clean-ups marked "may
/// throw" count as having freed nothing when they do.
struct SmartCareServices
{
    /// The home folder ("Library/Caches", "Library/Logs" and the crash reports below it).
    platform::HostPaths paths;
    /// Where interrupted downloads are looked for.
    QString downloadsFolder;
    std::shared_ptr<const FolderMeasure> folders;
    /// What the Trash holds now, each item measured.
    std::function<std::vector<platform::TrashEntry>()> listTrash;
    /// The entries of the user's cache folders, each measured (what a cache clean removes).
    std::function<std::vector<platform::RemovalCandidate>()> listUserCaches;
    std::function<std::vector<DiskScanItem>(const QString& folder)> brokenDownloads;
    std::function<std::vector<MessengerAppCache>()> scanMessengers;
    /// Empties the selected applications' caches; the bytes that went.
    std::function<std::int64_t(const std::vector<MessengerAppCache>&)> cleanMessengers;
    /// A fresh scan of every autostart location.
    std::function<QList<PersistenceScanItem>()> persistenceEntries;
    /// The `limit` processes that use the most memory, largest first.
    std::function<std::vector<ProcessInfoEntry>(int limit)> largestProcesses;
    /// The running applications, with their bus names; quits and forces them.
    std::function<platform::RunningApplicationList&()> applications;
    /// Whether the application at `busName` fails to answer within `timeout` seconds.
    std::function<bool(const QString& busName, double timeout)> isUnresponsive;
    std::function<std::optional<MemoryStats>()> memory;
    /// Removes the listed cache entries that are unchanged; the bytes that left. May throw.
    std::function<std::int64_t(const std::vector<platform::RemovalCandidate>&)> cleanUserCaches;
    /// Removes the listed crash reports that are unchanged; the bytes that left.
    std::function<std::int64_t(const std::vector<platform::RemovalCandidate>&)> cleanCrashReports;
    /// Removes the listed trashed items that are unchanged; the bytes that left. May throw.
    std::function<std::int64_t(const std::vector<platform::TrashEntry>&)> emptyTrash;
    /// Frees memory; the bytes it can show were freed. May throw.
    std::function<std::int64_t()> optimizeMemory;
    /// The system's and the network doctor's DNS flushes; their results are not asked.
    std::function<void()> flushDNS;
    /// The completion sound, then the beep.
    std::function<void()> playCompletionSound;
    std::function<std::chrono::system_clock::time_point()> now;
    /// Waits on the calling thread until `condition` holds, at most `limit`; whether it held.
    std::function<bool(const std::function<bool()>& condition, std::chrono::milliseconds limit)> waitFor;

    /// This user's home, Trash, neighbours and desktop.
    static SmartCareServices host();
    /// Lists and removes the caches, the crash reports and the Trash through `env` (its
    /// home, its Trash), each removal exactly what was listed.
    void useRemovalsOf(const MaintenanceEnvironment& env);
    /// Polls `condition` every 50 ms on the calling thread.
    static bool pollUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit);
};

} // namespace zelvix
