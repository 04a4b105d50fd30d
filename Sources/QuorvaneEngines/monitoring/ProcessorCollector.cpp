/*
 * Turns cumulative processor tick counters into load figures by subtracting an older sample from a
 * newer one. cpuLoad() and load() both go through advance(), which replaces the kept sample under
 * a lock and hands back the pair; computeCPUStats() does the arithmetic, and finish() adds the
 * host figures for cpuLoad() alone. Since both share the kept sample, a successful call to one
 * starts a new interval for the other as well. Brand and core topology are read once and cached,
 * while the other host figures are read again each time.
 */
#include "monitoring/ProcessorCollector.h"

#include "HostInformation.h"
#include "monitoring/HostProcessorTickSource.h"
#include "MachineArchitecture.h"

#include <algorithm>
#include <limits>

namespace zelvix {

namespace {

// The counters are unsigned, so a plain 5 - 7 would give a number near 2^64 and swamp the total.
std::uint64_t delta(std::uint64_t newer, std::uint64_t older)
{
    // A counter that went backwards (wrapped or reset) contributes nothing.
    return newer >= older ? newer - older : 0;
}

// Takes the older sample first, the reverse of delta().
CPUTicks deltas(const CPUTicks& o, const CPUTicks& n)
{
    return {delta(n.user, o.user), delta(n.system, o.system), delta(n.idle, o.idle), delta(n.nice, o.nice)};
}

int clampToInt(std::int64_t value)
{
    // The lower bound of 1 keeps the promise of ProcessAndThreadCounts, and the upper bound makes
    // the narrowing to int lossless.
    return int(std::clamp<std::int64_t>(value, 1, std::numeric_limits<int>::max()));
}

} // namespace

ProcessorCollector::ProcessorCollector(ProcessorTickSource& ticks, platform::HostInformation& host,
                                       MonitorClock& clock)
    : m_ticks(ticks), m_host(host), m_clock(clock)
{
}

ProcessorCollector& ProcessorCollector::shared()
{
    static HostProcessorTickSource ticks;
    // The collector keeps a reference to `ticks`, which is declared first so that it is destroyed
    // last.
    static ProcessorCollector collector(ticks, platform::HostInformation::system());
    return collector;
}

std::optional<CPUStats> ProcessorCollector::computeCPUStats(const CPUSample& oldSample,
                                                            const CPUSample& newSample)
{
    const CPUTicks d = deltas(oldSample.totals, newSample.totals);
    const std::uint64_t total = d.user + d.system + d.idle + d.nice;
    // Besides an interval without ticks, this catches one in which no counter moved forward;
    // either would divide by zero below.
    if (total == 0)
        return std::nullopt;
    const double t = double(total);
    CPUStats stats;
    // Niced time counts as busy and as user time. Deltas of user 20, system 10, idle 65 and nice 5
    // give load 0.35, user 0.25, system 0.10 and idle 0.65.
    stats.load = double(d.user + d.system + d.nice) / t;
    stats.userFraction = double(d.user + d.nice) / t;
    stats.systemFraction = double(d.system) / t;
    stats.idleFraction = double(d.idle) / t;

    // Cores are paired by index, so if the two samples differ in length only the common front part
    // is reported.
    const std::size_t cores = std::min(oldSample.perCore.size(), newSample.perCore.size());
    stats.coreLoads.reserve(qsizetype(cores));
    for (std::size_t i = 0; i < cores; ++i) {
        const CPUTicks c = deltas(oldSample.perCore[i], newSample.perCore[i]);
        const std::uint64_t coreTotal = c.user + c.system + c.idle + c.nice;
        // A core without ticks is entered as 0 rather than skipped, which keeps the position in
        // the list equal to the core index.
        const double load = coreTotal == 0 ? 0.0 : double(c.user + c.system + c.nice) / double(coreTotal);
        stats.coreLoads.append(std::clamp(load, 0.0, 1.0));
    }
    return stats;
}

std::optional<CPUStats> ProcessorCollector::finish(const CPUSample& oldSample, const CPUSample& newSample)
{
    auto stats = computeCPUStats(oldSample, newSample);
    if (!stats)
        return std::nullopt;
    stats->coreCount = m_host.logicalProcessorCount();
    const CoreTopology topology = cpuCoreTopology();
    stats->performanceCores = topology.performance;
    stats->efficiencyCores = topology.efficiency;
    stats->brandString = cpuBrandString();
    stats->loadAverages = loadAverage();
    const ProcessAndThreadCounts counts = systemProcessAndThreadCounts();
    stats->totalProcesses = counts.processes;
    stats->totalThreads = counts.threads;
    return stats;
}

std::optional<ProcessorCollector::SamplePair> ProcessorCollector::advance()
{
    // A failed read returns before the kept sample is touched, so the next call still measures
    // from it.
    auto sample = m_ticks.ticks();
    if (!sample)
        return std::nullopt;
    const MonitorClock::TimePoint now = m_clock.now();
    std::unique_lock lock(m_cpuSampleLock);

    if (!m_lastCPUTicksSample) {
        sample->date = now;
        m_lastCPUTicksSample = *sample;
        // The lock stays held across the sleep: a second caller waits, then finds a
        // sample younger than 0.2 s and gets nothing.
        m_clock.sleep(firstSampleSpan);
        auto second = m_ticks.ticks();
        // The first sample stays kept here, so a later call can measure from it once it is old
        // enough.
        if (!second)
            return std::nullopt;
        second->date = m_clock.now();
        const CPUSample first = *m_lastCPUTicksSample;
        m_lastCPUTicksSample = *second;
        return SamplePair{first, *second};
    }
    // A sample that is too young is left in place, not replaced, so frequent polling still gets
    // results: with one kept at 0 ms, a call at 150 ms gets nothing and one at 250 ms measures the
    // full 250 ms.
    if (now - m_lastCPUTicksSample->date >= minimumSampleAge) {
        sample->date = now;
        const CPUSample previous = *m_lastCPUTicksSample;
        m_lastCPUTicksSample = *sample;
        return SamplePair{previous, *sample};
    }
    return std::nullopt;
}

std::optional<CPUStats> ProcessorCollector::cpuLoad()
{
    const auto pair = advance();
    if (!pair)
        return std::nullopt;
    return finish(pair->older, pair->newer);
}

std::optional<double> ProcessorCollector::load()
{
    const auto pair = advance();
    if (!pair)
        return std::nullopt;
    const auto stats = computeCPUStats(pair->older, pair->newer);
    if (!stats)
        return std::nullopt;
    return stats->load;
}

LoadAverages ProcessorCollector::loadAverage()
{
    const auto averages = m_host.loadAverages();
    if (!averages)
        return {};
    return {(*averages)[0], (*averages)[1], (*averages)[2]};
}

ProcessAndThreadCounts ProcessorCollector::systemProcessAndThreadCounts()
{
    const auto processCount = m_host.processCount();
    const std::int64_t processes = processCount && *processCount > 0 ? *processCount : 1;
    const auto threadCount = m_host.threadCount();
    // An unreadable thread count is estimated from the process count: 300 processes give 1800
    // threads.
    const std::int64_t threads = threadCount && *threadCount > 0 ? *threadCount : processes * 6;
    return {clampToInt(processes), clampToInt(threads)};
}

std::optional<double> ProcessorCollector::uptime()
{
    const auto boot = m_host.bootTime();
    if (!boot)
        return std::nullopt;
    return std::chrono::duration<double>(std::chrono::system_clock::now() - *boot).count();
}

QString ProcessorCollector::cpuBrandString()
{
    // Concurrent first callers wait until the one read is done, and the fallback is cached just
    // like a real name.
    std::call_once(m_brandOnce, [this] {
        const QString trimmed = m_host.processorBrand().value_or(QString()).trimmed();
        // Without a model name (many ARM and virtual machines) the architecture is what is known.
        m_brand = trimmed.isEmpty() ? platform::MachineArchitecture::name() : trimmed;
    });
    return m_brand;
}

CoreTopology ProcessorCollector::cpuCoreTopology()
{
    std::call_once(m_topologyOnce, [this] {
        const platform::CoreTopologyCounts counts = m_host.coreTopology();
        m_topology.performance = std::max(0, counts.performance.value_or(0));
        m_topology.efficiency = std::max(0, counts.efficiency.value_or(0));
    });
    return m_topology;
}

} // namespace zelvix
