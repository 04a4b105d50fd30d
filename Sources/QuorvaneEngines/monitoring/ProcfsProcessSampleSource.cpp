/*
 * Turns a snapshot of the process table into list entries, working out processor use from the
 * difference to the previous snapshot. The start time and processor seconds of each process are
 * carried from one call to the next under the mutex and replaced as a whole, so exited processes
 * drop out. A failed snapshot gives an empty list and leaves that state alone.
 */
#include "monitoring/ProcfsProcessSampleSource.h"

#include "ProcessTable.h"

#include <cmath>
#include <cstdio>
#include <unistd.h>

namespace zelvix {

ProcfsProcessSampleSource::ProcfsProcessSampleSource(platform::ProcessTable& table, MonitorClock& clock)
    : m_table(table), m_clock(clock)
{
}

QString ProcfsProcessSampleSource::formatCpuTime(double seconds)
{
    // Rounding to whole hundredths before splitting lets the carry reach the minutes: 59.999 s
    // becomes 6000 and prints as "1:00.00", not "0:60.00". Negative input prints as zero.
    const auto hundredths = std::int64_t(std::llround(std::max(0.0, seconds) * 100.0));
    const std::int64_t minutes = hundredths / 6000;
    const std::int64_t rest = hundredths % 6000;
    // Formatted once per process per sample, so without QString's argument machinery.
    char text[48];
    const int n = std::snprintf(text, sizeof text, "%lld:%02lld.%02lld", static_cast<long long>(minutes),
                                static_cast<long long>(rest / 100), static_cast<long long>(rest % 100));
    return QString::fromLatin1(text, n);
}

QString ProcfsProcessSampleSource::stateText(const platform::ProcessStatRecord& record)
{
    QString state(QLatin1Char(record.state == 't' ? 'T' : record.state));
    if (record.nice > 0)
        state.append(QLatin1Char('N'));
    else if (record.nice < 0)
        state.append(QLatin1Char('<'));
    return state;
}

std::vector<ProcessInfoEntry> ProcfsProcessSampleSource::sample()
{
    const auto records = m_table.snapshot();
    if (!records)
        return {};
    const MonitorClock::TimePoint now = m_clock.now();
    const double totalMemory = double(m_table.physicalMemoryBytes());
    const auto myUid = std::uint32_t(::getuid());

    std::lock_guard lock(m_mutex);
    // Zero on the first call, which sends every process to the lifetime average below.
    const double wall = m_previousTime ? std::chrono::duration<double>(now - *m_previousTime).count() : 0.0;
    QHash<qint32, Previous> next;
    next.reserve(qsizetype(records->size()));
    std::vector<ProcessInfoEntry> entries;
    entries.reserve(records->size());

    for (const platform::ProcessStatRecord& r : *records) {
        ProcessInfoEntry e;
        e.id = r.pid;
        e.name = r.name;
        const auto previous = m_previous.constFind(r.pid);
        // The start time must match too, because a pid can be reused by a new process. The result
        // is relative to one core, so 3 processor seconds within 2 s of wall time give 150.
        if (wall > 0 && previous != m_previous.constEnd() && previous->startTime == r.startTime)
            e.cpuPercent = std::max(0.0, r.cpuSeconds - previous->cpuSeconds) / wall * 100.0;
        else if (r.elapsedSeconds > 0)
            e.cpuPercent = r.cpuSeconds / r.elapsedSeconds * 100.0;
        e.memoryPercent = totalMemory > 0 ? double(r.residentBytes) / totalMemory * 100.0 : 0.0;
        e.memoryBytes = r.residentBytes;
        e.residentBytes = r.residentBytes;
        e.cpuTime = formatCpuTime(r.cpuSeconds);
        e.threadCount = r.threadCount < 2 ? 1 : r.threadCount;
        e.parentPid = r.parentPid;
        applyStateFlags(e, stateText(r));
        e.startTime = r.startTime;
        e.ownerUid = r.ownerUid;
        e.isKernelThread = r.isKernelThread;
        // Has to follow applyStateFlags(), which works from the state text alone. An unknown owner
        // counts as somebody else's process.
        if (e.isUnresponsive && (r.isKernelThread || !r.ownerUid || *r.ownerUid != myUid))
            e.isUnresponsive = false;
        next.insert(r.pid, Previous{r.startTime, r.cpuSeconds});
        entries.push_back(std::move(e));
    }
    m_previous = std::move(next);
    m_previousTime = now;
    return entries;
}

} // namespace zelvix
