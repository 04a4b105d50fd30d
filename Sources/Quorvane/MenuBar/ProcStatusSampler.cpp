#include "ProcStatusSampler.h"

#include <QMutexLocker>

#include <algorithm>
#include <thread>

namespace zelvix {

ProcStatusSampler::ProcStatusSampler(platform::HostPaths paths, Clock clock, Pause pause)
    : m_tickReader(paths), m_memoryReader(paths), m_clock(std::move(clock)), m_pause(std::move(pause))
{
    if (!m_clock)
        m_clock = [] { return std::chrono::steady_clock::now(); };
    if (!m_pause)
        m_pause = [](std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); };
}

std::optional<StatusSampler::MemorySample> ProcStatusSampler::sampleMemory()
{
    const auto counters = m_memoryReader.read();
    if (!counters)
        return std::nullopt;
    quint64 available = 0;
    if (counters->availableBytes) {
        available = *counters->availableBytes;
    } else if (counters->freeBytes) {
        // Kernels before 3.14 give no estimate: free plus inactive pages comes closest.
        available = *counters->freeBytes + counters->inactiveBytes.value_or(0);
    } else {
        return std::nullopt;
    }
    return MemorySample{counters->totalBytes, std::min(available, counters->totalBytes)};
}

std::optional<double> ProcStatusSampler::sampleCpuLoad()
{
    const auto sample = m_tickReader.read();
    if (!sample)
        return std::nullopt;
    const auto now = m_clock();
    QMutexLocker lock(&m_sampleLock);

    if (!m_lastSample) {
        m_lastSample = StoredSample{sample->totals, now};
        // The lock stays held through the pause: a second caller waits, then finds a
        // sample younger than the minimum age and gets nothing.
        m_pause(kFirstCallPause);
        const auto second = m_tickReader.read();
        if (!second)
            return std::nullopt;
        m_lastSample = StoredSample{second->totals, m_clock()};
        return loadBetween(sample->totals, second->totals);
    }
    if (now - m_lastSample->date < kMinimumSampleAge)
        return std::nullopt;
    const platform::CpuTicks older = m_lastSample->totals;
    m_lastSample = StoredSample{sample->totals, now};
    return loadBetween(older, sample->totals);
}

std::optional<double> ProcStatusSampler::loadBetween(const platform::CpuTicks& older,
                                                     const platform::CpuTicks& newer)
{
    const auto delta = [](quint64 before, quint64 after) { return after >= before ? after - before : 0; };
    // Interrupt service and time stolen by a hypervisor are time the processor was not
    // free for us, so they count as busy; waiting for I/O counts as idle.
    const quint64 user = delta(older.user, newer.user);
    const quint64 nice = delta(older.nice, newer.nice);
    const quint64 system = delta(older.system, newer.system) + delta(older.irq, newer.irq) +
                           delta(older.softirq, newer.softirq) + delta(older.steal, newer.steal);
    const quint64 idle = delta(older.idle, newer.idle) + delta(older.iowait, newer.iowait);
    const quint64 total = user + nice + system + idle;
    if (total == 0)
        return std::nullopt;
    return double(user + nice + system) / double(total);
}

} // namespace zelvix
