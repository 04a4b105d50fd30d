#pragma once

#include "monitoring/MonitorClock.h"
#include "monitoring/ProcessInfoEntry.h"
#include "monitoring/ProcessSampleSource.h"
#include "monitoring/ProcessSortMode.h"
#include "ProcessTable.h"
#include "monitoring/UninterruptibleWaitHistory.h"

#include <QHash>

#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace zelvix {


/// Samples the running processes, enriches the interesting ones with per-process figures
/// (footprint, disk I/O, executable, descriptors, priority), keeps a memory-growth history
/// to flag suspected leaks, marks as unresponsive only the processes that stayed in
/// uninterruptible wait for at least 10 s of consecutive samples, and caches each sample for
/// 3 s. Concurrent callers wait for one sample and share it. Thread-safe; blocking — call
/// off the main thread.
///
/// The executable path and the descriptor counts of a chosen process are read when an
/// entry is first handed out (`top`, `currentEntries`) rather than for every chosen process
/// of every sample: listing a process's descriptors is the dearest read of a refresh, and
/// only the rows a caller receives ever show it. A row that stays on screen does not list
/// its descriptors on every sample: while the system's count of them (one call) has not
/// moved, their kinds come from the process's last listing, at most
/// `descriptorKindsLifetime` old. A caller whose rows never show the descriptors (the
/// dashboard's lists, whose inspector reads its process's own when it opens) asks for rows
/// without them, and nothing of the descriptors is read for it.
class ProcessList
{
public:
    /// What a caller's rows carry besides the sample's figures: the executable path always,
    /// the descriptor counts unless the caller shows none.
    enum class RowFigures { withDescriptors, withoutDescriptors };

    static constexpr std::chrono::milliseconds cacheTTL{3000};
    /// How long the files and sockets of a process whose descriptor count has not moved are
    /// taken from its last listing.
    static constexpr std::chrono::seconds descriptorKindsLifetime{30};

    /// The history of one process across detail passes.
    struct MemoryHistoryRecord
    {
        std::uint64_t bytes = 0;
        int consecutiveIncreases = 0;
        std::int64_t lastGrowth = 0;

        friend bool operator==(const MemoryHistoryRecord&, const MemoryHistoryRecord&) = default;
    };

    ProcessList(ProcessSampleSource& source, platform::ProcessTable& details,
                MonitorClock& clock = MonitorClock::system());

    /// The process-wide list over this machine's process table.
    static ProcessList& shared();

    /// At most `limit` entries of the current sample, highest first, equal values in
    /// sample order.
    std::vector<ProcessInfoEntry> top(ProcessSortMode mode, int limit,
                                      RowFigures figures = RowFigures::withDescriptors);
    /// The cached sample when younger than 3 s, else a fresh one (in sampling order).
    std::vector<ProcessInfoEntry> currentEntries();
    /// The newest sample taken so far, without sampling and without waiting for a sample in
    /// progress (empty before the first): cheap enough for the main thread. Its entries
    /// carry the sample's figures and footprints, disk I/O, priorities and growth; executable
    /// paths and descriptor counts only for the rows handed out with the sample.
    std::vector<ProcessInfoEntry> lastSample() const;
    /// Drops the cached sample, so that the next request samples afresh.
    void invalidateCache();

    std::optional<MemoryHistoryRecord> memoryHistory(qint32 pid) const;

    /// The descriptor counts of `entry`'s process read now, as a row carries them (past the
    /// leak count only the total, for every process but pid 1); absent when its pid names
    /// another process by now (another start time), when it has ended or cannot be listed.
    static std::optional<platform::DescriptorCounts> descriptorsNow(platform::ProcessTable& table,
                                                                    const ProcessInfoEntry& entry);

    // Thresholds of the detail pass and the leak rules, in bytes.
    static constexpr int detailByMemory = 60;
    static constexpr int detailByCpu = 30;
    static constexpr std::uint64_t largeProcessBytes = 52'428'800;    // 50 MiB
    static constexpr std::uint64_t streakFloorBytes = 367'001'600;    // 350 MiB
    static constexpr std::int64_t streakGrowthBytes = 41'943'040;     // 40 MiB
    static constexpr std::int64_t streakResetDropBytes = -10'485'760; // -10 MiB
    static constexpr std::int64_t suddenGrowthBytes = 188'743'680;    // 180 MiB
    static constexpr std::uint64_t suspectFloorBytes = 419'430'400;   // 400 MiB

private:
    std::vector<ProcessInfoEntry> runPS();
    /// The row details still to be read for a cached entry, as bits.
    enum RowDetail : std::uint8_t { executableDetail = 1, descriptorsDetail = 2 };
    static std::uint8_t rowDetailsOf(RowFigures figures);

    platform::DescriptorCounts queryProcessFDs(qint32 pid);
    /// The descriptor counts of `entry`'s process, from its last listing while that still
    /// holds, else from a new one.
    platform::DescriptorCounts descriptorsOf(const ProcessInfoEntry& entry);
    /// The indices of the entries a caller is about to receive.
    using RowChoice = std::function<std::vector<std::size_t>(const std::vector<ProcessInfoEntry>&)>;
    /// Under `m_cacheLock`: the cached sample, taken afresh when it is 3 s old or dropped,
    /// the row details of `rowsFor`'s entries read with the detail pass; null when a fresh
    /// sample came back empty.
    const std::vector<ProcessInfoEntry>* sampleLocked(const RowChoice& rowsFor, std::uint8_t details);
    /// Reads the chosen processes' figures, and the row `details` of those of them in
    /// `rowsNow`; marks what is left of the chosen ones' row details as pending.
    void detailPass(std::vector<ProcessInfoEntry>& entries, const std::vector<std::size_t>& rowsNow,
                    std::uint8_t details);
    /// Only reads the process table, so calls for different entries may run at once.
    void readDetails(ProcessInfoEntry& entry);
    /// The executable path and descriptor counts, those of `details`; only reads the process
    /// table.
    void readRowDetails(ProcessInfoEntry& entry, std::uint8_t details);
    /// Under `m_cacheLock`: reads the row `details` of the cached entries at `indices` that
    /// were chosen and not read yet.
    void completeRowDetails(const std::vector<std::size_t>& indices, std::uint8_t details);
    void recordMemoryGrowth(ProcessInfoEntry& entry);

    ProcessSampleSource& m_source;
    platform::ProcessTable& m_details;
    MonitorClock& m_clock;

    mutable std::mutex m_cacheLock;
    std::vector<ProcessInfoEntry> m_cachedEntries;
    std::optional<MonitorClock::TimePoint> m_cacheTimestamp;
    /// Per cached entry: the row details not read yet of a process the detail pass chose.
    std::vector<std::uint8_t> m_rowDetailsPending;
    QHash<qint32, MemoryHistoryRecord> m_memoryHistory;
    UninterruptibleWaitHistory m_waits;

    /// One process's last descriptor listing.
    struct DescriptorListing
    {
        std::uint64_t startTime = 0;
        QString name;
        platform::DescriptorCounts counts;
        /// The system's count when the listing was made. It is compared with the count now
        /// rather than the listing's own total, which differs for this very program: its
        /// listings of other processes hold descriptors of their own meanwhile.
        int countBefore = 0;
        MonitorClock::TimePoint listedAt;
    };
    // Held only to look a listing up or store it: the rows' reads run side by side.
    std::mutex m_listingsLock;
    QHash<qint32, DescriptorListing> m_listings;

    // Held only to copy a sample in or out, never while sampling.
    mutable std::mutex m_lastSampleLock;
    std::vector<ProcessInfoEntry> m_lastSample;
};

} // namespace zelvix
