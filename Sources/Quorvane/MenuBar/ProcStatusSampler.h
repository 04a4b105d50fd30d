#pragma once

#include "CpuTickReader.h"
#include "MemoryCounterReader.h"
#include "StatusSampler.h"

#include <QMutex>

#include <chrono>
#include <functional>

namespace zelvix {

/// The host's own figures for the status-item text, from the kernel's memory and
/// processor counters.
///
/// The processor load needs two tick readings some time apart. One previous reading
/// is kept (guarded by a mutex, so callers on any thread share it): the first call
/// pauses 0.05 s between two readings, later calls measure since the kept reading and
/// give nothing while it is younger than 0.2 s. Ages use a monotonic clock, so setting
/// the wall clock back cannot stall the figure.
class ProcStatusSampler final : public StatusSampler
{
public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;
    using Pause = std::function<void(std::chrono::milliseconds)>;

    static constexpr std::chrono::milliseconds kFirstCallPause{50};
    static constexpr std::chrono::milliseconds kMinimumSampleAge{200};

    /// `clock` and `pause` default to the steady clock and a real sleep.
    explicit ProcStatusSampler(platform::HostPaths paths = platform::HostPaths::real(), Clock clock = {},
                               Pause pause = {});

    std::optional<MemorySample> sampleMemory() override;
    std::optional<double> sampleCpuLoad() override;

    /// Busy share (user, nice, system, interrupts, stolen time) of all time between two
    /// readings. A counter that went backwards contributes nothing; absent when no time
    /// passed at all.
    static std::optional<double> loadBetween(const platform::CpuTicks& older, const platform::CpuTicks& newer);

private:
    struct StoredSample
    {
        platform::CpuTicks totals;
        std::chrono::steady_clock::time_point date;
    };

    platform::CpuTickReader m_tickReader;
    platform::MemoryCounterReader m_memoryReader;
    Clock m_clock;
    Pause m_pause;
    QMutex m_sampleLock;
    std::optional<StoredSample> m_lastSample;
};

} // namespace zelvix
