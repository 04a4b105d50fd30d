#pragma once

#include "monitoring/CPUSample.h"
#include "monitoring/CPUStats.h"
#include "monitoring/LoadAverages.h"
#include "monitoring/MonitorClock.h"
#include "monitoring/ProcessorTickSource.h"

#include <mutex>
#include <optional>

namespace zelvix {

namespace platform {
class HostInformation;
}

/// Physical core counts by kind, 0 when unknown.
struct CoreTopology
{
    int performance = 0;
    int efficiency = 0;

    friend bool operator==(const CoreTopology&, const CoreTopology&) = default;
};

/// Process and thread figures, each at least 1.
struct ProcessAndThreadCounts
{
    int processes = 1;
    int threads = 1;

    friend bool operator==(const ProcessAndThreadCounts&, const ProcessAndThreadCounts&) = default;
};

/// The processor collector and the host figures that come with it. Keeps the previous
/// tick sample, shared by every caller, so each call measures the time since the one
/// before; callers closer together than 0.2 s get nothing. Thread-safe; blocking.
class ProcessorCollector
{
public:
    static constexpr std::chrono::milliseconds firstSampleSpan{50};
    static constexpr std::chrono::milliseconds minimumSampleAge{200};

    ProcessorCollector(ProcessorTickSource& ticks, platform::HostInformation& host,
                       MonitorClock& clock = MonitorClock::system());

    /// The process-wide collector over this machine's counters.
    static ProcessorCollector& shared();

    /// The load since the previous call (on the very first call, over 0.05 s).
    std::optional<CPUStats> cpuLoad();
    /// `cpuLoad()`'s `load` alone, without the host figures (core counts, brand, load
    /// averages, process and thread counts) it also reads; the same kept sample serves both.
    std::optional<double> load();
    LoadAverages loadAverage();
    ProcessAndThreadCounts systemProcessAndThreadCounts();
    /// Seconds since start-up; absent when the boot time cannot be read.
    std::optional<double> uptime();
    /// Fixed after the first use.
    QString cpuBrandString();
    CoreTopology cpuCoreTopology();

    /// The fractions and per-core loads from `oldSample` to `newSample`; absent when no
    /// tick passed. Host figures are left at their defaults.
    static std::optional<CPUStats> computeCPUStats(const CPUSample& oldSample, const CPUSample& newSample);

private:
    struct SamplePair
    {
        CPUSample older;
        CPUSample newer;
    };
    /// Reads the ticks and keeps them for the next call; the kept sample and the new one,
    /// or nothing while the kept one is too young.
    std::optional<SamplePair> advance();
    std::optional<CPUStats> finish(const CPUSample& oldSample, const CPUSample& newSample);

    ProcessorTickSource& m_ticks;
    platform::HostInformation& m_host;
    MonitorClock& m_clock;

    std::mutex m_cpuSampleLock;
    std::optional<CPUSample> m_lastCPUTicksSample;

    std::once_flag m_brandOnce;
    QString m_brand;
    std::once_flag m_topologyOnce;
    CoreTopology m_topology;
};

} // namespace zelvix
