#include "monitoring/ProcessList.h"

#include "ParallelEach.h"
#include "ProcessTable.h"
#include "monitoring/ProcfsProcessSampleSource.h"

#include <QSet>

#include <algorithm>
#include <limits>
#include <numeric>

namespace zelvix {
namespace {

/// Chosen processes per thread of a detail pass (a few small files each, a descriptor
/// listing for a row) and rows per thread of late row details: a thread woken for fewer
/// costs more than it saves.
constexpr std::size_t chosenPerThread = 4;
constexpr std::size_t rowsPerThread = 2;

} // namespace

ProcessList::ProcessList(ProcessSampleSource& source, platform::ProcessTable& details, MonitorClock& clock)
    : m_source(source), m_details(details), m_clock(clock)
{
}

ProcessList& ProcessList::shared()
{
    static ProcfsProcessSampleSource source(platform::ProcessTable::system());
    static ProcessList list(source, platform::ProcessTable::system());
    return list;
}

std::vector<ProcessInfoEntry> ProcessList::runPS()
{
    return m_source.sample();
}

namespace {

/// Sorting a descriptor costs a link read; a leak suspect shows only its total.
int kindsUpToFor(qint32 pid)
{
    return pid > 1 ? ProcessInfoEntry::descriptorLeakCount : std::numeric_limits<int>::max();
}

} // namespace

platform::DescriptorCounts ProcessList::queryProcessFDs(qint32 pid)
{
    if (pid <= 0)
        return {};
    return m_details.descriptorCounts(pid, kindsUpToFor(pid)).value_or(platform::DescriptorCounts{});
}

std::optional<platform::DescriptorCounts> ProcessList::descriptorsNow(platform::ProcessTable& table,
                                                                      const ProcessInfoEntry& entry)
{
    if (entry.id <= 0 || entry.startTime == 0)
        return std::nullopt;
    const auto sameProcess = [&] {
        const auto record = table.process(entry.id);
        return record && record->startTime == entry.startTime;
    };
    // Asked before and after the listing: a pid that ends meanwhile and is taken by a new
    // process would lend it the old one's descriptors.
    if (!sameProcess())
        return std::nullopt;
    const auto counts = table.descriptorCounts(entry.id, kindsUpToFor(entry.id));
    if (!counts || !sameProcess())
        return std::nullopt;
    return counts;
}

std::uint8_t ProcessList::rowDetailsOf(RowFigures figures)
{
    return figures == RowFigures::withDescriptors ? executableDetail | descriptorsDetail : executableDetail;
}

platform::DescriptorCounts ProcessList::descriptorsOf(const ProcessInfoEntry& entry)
{
    // A pid with its start time and name names one process running one program; a tool's
    // sample has no start time, and its rows are listed every time.
    const auto total = entry.startTime != 0 ? m_details.descriptorTotal(entry.id) : std::nullopt;
    if (total) {
        std::lock_guard lock(m_listingsLock);
        const auto known = m_listings.constFind(entry.id);
        // Only a process whose descriptors could be listed before is counted without a
        // listing: one that refuses it showed nothing, and still does.
        if (known != m_listings.constEnd() && known->startTime == entry.startTime && known->name == entry.name) {
            if (entry.id > 1 && *total > ProcessInfoEntry::descriptorLeakCount)
                return platform::DescriptorCounts{0, 0, *total, false}; // the leak tag needs only the count
            if (known->countBefore == *total && m_clock.now() - known->listedAt < descriptorKindsLifetime)
                return known->counts;
        }
    }
    const platform::DescriptorCounts counts = queryProcessFDs(entry.id);
    if (total && counts.total > 0) {
        std::lock_guard lock(m_listingsLock);
        m_listings.insert(entry.id, DescriptorListing{entry.startTime, entry.name, counts, *total, m_clock.now()});
    }
    return counts;
}

void ProcessList::readDetails(ProcessInfoEntry& entry)
{
    if (const auto usage = m_details.resourceUsage(entry.id)) {
        if (usage->residentBytes) {
            // The exact sum, which the sample's figure may trail by a few per cent.
            entry.residentBytes = *usage->residentBytes;
            entry.memoryBytes = *usage->residentBytes;
            if (const auto total = double(m_details.physicalMemoryBytes()); total > 0)
                entry.memoryPercent = double(*usage->residentBytes) / total * 100.0;
        }
        if (usage->physicalFootprintBytes != 0) {
            entry.memoryBytes = usage->physicalFootprintBytes;
            entry.physicalFootprintBytes = usage->physicalFootprintBytes;
        }
        if (usage->diskReadBytes)
            entry.diskReadBytes = *usage->diskReadBytes;
        if (usage->diskWriteBytes)
            entry.diskWriteBytes = *usage->diskWriteBytes;
    }
    entry.nicePriority = entry.id >= 1 ? m_details.priority(entry.id).value_or(0) : 0;
}

void ProcessList::readRowDetails(ProcessInfoEntry& entry, std::uint8_t details)
{
    if (details & executableDetail) {
        if (auto path = m_details.executablePath(entry.id); path && !path->isEmpty())
            entry.executablePath = *path;
    }
    if (!(details & descriptorsDetail))
        return;
    const platform::DescriptorCounts fds = descriptorsOf(entry);
    entry.openFileCount = fds.files;
    entry.openSocketCount = fds.sockets;
    entry.totalFdCount = fds.total;
}

void ProcessList::completeRowDetails(const std::vector<std::size_t>& indices, std::uint8_t details)
{
    std::vector<std::pair<ProcessInfoEntry*, std::uint8_t>> pending;
    for (std::size_t index : indices) {
        if (index >= m_rowDetailsPending.size())
            continue;
        if (const std::uint8_t due = m_rowDetailsPending[index] & details) {
            m_rowDetailsPending[index] &= std::uint8_t(~due);
            pending.emplace_back(&m_cachedEntries[index], due);
        }
    }
    platform::ParallelEach::run(
        pending.size(), [&](std::size_t i) { readRowDetails(*pending[i].first, pending[i].second); }, {},
        platform::ParallelEach::threadsFor(pending.size(), rowsPerThread));
}

void ProcessList::recordMemoryGrowth(ProcessInfoEntry& entry)
{
    const std::uint64_t current = entry.memoryBytes;
    const auto history = m_memoryHistory.constFind(entry.id);
    if (history == m_memoryHistory.constEnd()) {
        m_memoryHistory.insert(entry.id, MemoryHistoryRecord{current, 0, 0});
        return;
    }
    const std::int64_t growth = std::int64_t(current) - std::int64_t(history->bytes);
    int streak = history->consecutiveIncreases;
    if (current > streakFloorBytes && growth > streakGrowthBytes)
        ++streak;
    else if (growth < streakResetDropBytes)
        streak = 0;
    const bool suspect = (streak > 1 || growth > suddenGrowthBytes) && current > suspectFloorBytes;
    m_memoryHistory.insert(entry.id, MemoryHistoryRecord{current, streak, growth});
    entry.memoryGrowthBytes = growth;
    entry.isLeakSuspect = suspect;
}

namespace {

/// The indices of the `count` entries with the highest `key`, highest first, equal keys in
/// sample order (as a stable sort would leave them), without sorting the rest.
template <typename Key>
std::vector<std::size_t> highestFirst(const std::vector<ProcessInfoEntry>& entries, std::size_t count,
                                      Key key)
{
    std::vector<std::size_t> order(entries.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    count = std::min(count, order.size());
    std::partial_sort(order.begin(), order.begin() + std::ptrdiff_t(count), order.end(),
                      [&](std::size_t a, std::size_t b) {
                          const auto ka = key(entries[a]);
                          const auto kb = key(entries[b]);
                          return ka > kb || (!(kb > ka) && a < b);
                      });
    order.resize(count);
    return order;
}

} // namespace

void ProcessList::detailPass(std::vector<ProcessInfoEntry>& entries, const std::vector<std::size_t>& rowsNow,
                             std::uint8_t details)
{
    std::vector<bool> chosen(entries.size(), false);
    for (std::size_t i : highestFirst(entries, std::size_t(detailByMemory),
                                      [](const ProcessInfoEntry& e) { return e.memoryBytes; }))
        chosen[i] = true;
    for (std::size_t i : highestFirst(entries, std::size_t(detailByCpu),
                                      [](const ProcessInfoEntry& e) { return e.cpuPercent; }))
        chosen[i] = true;
    std::vector<bool> rowNow(entries.size(), false);
    for (std::size_t i : rowsNow)
        rowNow[i] = true;

    struct Task
    {
        ProcessInfoEntry* entry = nullptr;
        bool rowDetails = false;
    };
    std::vector<Task> tasks;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const ProcessInfoEntry& e = entries[i];
        chosen[i] = chosen[i] || e.isUnresponsive || e.isZombie || e.memoryBytes > largeProcessBytes;
        if (chosen[i])
            tasks.push_back({&entries[i], bool(rowNow[i])});
    }
    // The kernel's per-process files are most of a refresh's cost and independent of each
    // other, so they are read side by side, the rows about to be handed out among them and
    // first (their descriptor lists are the longest reads); the growth history is then kept
    // in sample order.
    std::stable_partition(tasks.begin(), tasks.end(), [](const Task& t) { return t.rowDetails; });
    platform::ParallelEach::run(
        tasks.size(),
        [&](std::size_t i) {
            readDetails(*tasks[i].entry);
            if (tasks[i].rowDetails)
                readRowDetails(*tasks[i].entry, details);
        },
        {}, platform::ParallelEach::threadsFor(tasks.size(), chosenPerThread));
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (chosen[i])
            recordMemoryGrowth(entries[i]);
    const std::uint8_t every = executableDetail | descriptorsDetail;
    std::vector<std::uint8_t> pending(entries.size(), 0);
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (chosen[i])
            pending[i] = rowNow[i] ? std::uint8_t(every & ~details) : every;
    m_rowDetailsPending = std::move(pending);
}

const std::vector<ProcessInfoEntry>* ProcessList::sampleLocked(const RowChoice& rowsFor, std::uint8_t details)
{
    const MonitorClock::TimePoint now = m_clock.now();
    if (m_cacheTimestamp && now - *m_cacheTimestamp < cacheTTL && !m_cachedEntries.empty())
        return &m_cachedEntries;

    std::vector<ProcessInfoEntry> entries = runPS();
    if (entries.empty())
        return nullptr;
    // Every process in the wait now gets the detail pass; only a long wait is a hang.
    detailPass(entries, rowsFor(entries), details);
    m_waits.judge(entries, m_clock.now());

    QSet<qint32> alive;
    alive.reserve(qsizetype(entries.size()));
    for (const ProcessInfoEntry& e : entries)
        alive.insert(e.id);
    for (auto it = m_memoryHistory.begin(); it != m_memoryHistory.end();) {
        if (alive.contains(it.key()))
            ++it;
        else
            it = m_memoryHistory.erase(it);
    }
    {
        std::lock_guard listingsLock(m_listingsLock);
        for (auto it = m_listings.begin(); it != m_listings.end();) {
            if (alive.contains(it.key()))
                ++it;
            else
                it = m_listings.erase(it);
        }
    }
    {
        std::lock_guard sampleLock(m_lastSampleLock);
        m_lastSample = entries;
    }
    m_cachedEntries = std::move(entries);
    m_cacheTimestamp = m_clock.now();
    return &m_cachedEntries;
}

std::vector<ProcessInfoEntry> ProcessList::currentEntries()
{
    const auto everyEntry = [](const std::vector<ProcessInfoEntry>& entries) {
        std::vector<std::size_t> all(entries.size());
        std::iota(all.begin(), all.end(), std::size_t(0));
        return all;
    };
    const std::uint8_t details = rowDetailsOf(RowFigures::withDescriptors);
    std::lock_guard lock(m_cacheLock);
    if (!sampleLocked(everyEntry, details))
        return {};
    completeRowDetails(everyEntry(m_cachedEntries), details);
    return m_cachedEntries;
}

std::vector<ProcessInfoEntry> ProcessList::lastSample() const
{
    std::lock_guard lock(m_lastSampleLock);
    return m_lastSample;
}

void ProcessList::invalidateCache()
{
    std::lock_guard lock(m_cacheLock);
    m_cacheTimestamp.reset();
    m_cachedEntries.clear();
    m_rowDetailsPending.clear();
    // A fresh sample is asked for after an action: every figure is read anew.
    std::lock_guard listingsLock(m_listingsLock);
    m_listings.clear();
}

std::optional<ProcessList::MemoryHistoryRecord> ProcessList::memoryHistory(qint32 pid) const
{
    std::lock_guard lock(m_cacheLock);
    const auto it = m_memoryHistory.constFind(pid);
    return it == m_memoryHistory.constEnd() ? std::nullopt : std::optional<MemoryHistoryRecord>(*it);
}

std::vector<ProcessInfoEntry> ProcessList::top(ProcessSortMode mode, int limit, RowFigures figures)
{
    if (limit <= 0)
        return {};
    // The order rests on the sample's own shares, so a fresh sample can read these rows'
    // details in the same pass. The detail pass only makes the resident figures of the
    // processes it reads exact (a few per cent at most); a chosen process that moves into the
    // rows by it has its row details read below.
    const auto rowsOf = [mode, limit](const std::vector<ProcessInfoEntry>& entries) {
        return highestFirst(entries, std::size_t(limit), [mode](const ProcessInfoEntry& e) {
            return mode == ProcessSortMode::memory ? e.memoryPercent : e.cpuPercent;
        });
    };
    const std::uint8_t details = rowDetailsOf(figures);
    std::lock_guard lock(m_cacheLock);
    const std::vector<ProcessInfoEntry>* entries = sampleLocked(rowsOf, details);
    if (!entries)
        return {};
    const std::vector<std::size_t> order = rowsOf(*entries);
    completeRowDetails(order, details);
    std::vector<ProcessInfoEntry> rows;
    rows.reserve(order.size());
    for (std::size_t i : order)
        rows.push_back((*entries)[i]);
    return rows;
}

} // namespace zelvix
