#pragma once

#include "monitoring/MemoryOptimizationResult.h"
#include "monitoring/MemoryStats.h"
#include "monitoring/MonitorClock.h"

#include <QFuture>

#include <functional>
#include <optional>

namespace zelvix {

namespace platform {
class MemoryReclaimer;
}

class HelperMemoryPurge;

/// Frees memory and reports what it freed: flushes file buffers, asks the program's own
/// allocator to give memory back, then has the helper daemon purge (when installed) or
/// runs the in-process method, and measures memory before and after.
/// Nothing is shared between runs; two runs at once each measure on their own.
class MemoryOptimizer
{
public:
    using MemorySampler = std::function<std::optional<MemoryStats>()>;

    static constexpr std::uint64_t smallChunk = 256ull << 20;
    static constexpr std::uint64_t mediumChunk = 512ull << 20;
    static constexpr std::uint64_t largeChunk = 768ull << 20;
    static constexpr std::chrono::milliseconds settleTime{120};

    MemoryOptimizer(MemorySampler memory, platform::MemoryReclaimer& reclaimer, HelperMemoryPurge& helper,
                    MonitorClock& clock = MonitorClock::system());

    /// One purge on the thread pool with this machine's facilities.
    static QFuture<MemoryOptimizationResult> optimizeMemory();

    /// One purge on the thread pool.
    QFuture<MemoryOptimizationResult> run();
    /// One purge on the calling thread (blocks for at least 0.12 s).
    MemoryOptimizationResult runBlocking();

    /// The region size of the in-process method for the memory before the purge.
    static std::uint64_t chunkSize(std::uint64_t availableBefore, std::uint64_t inactiveBefore);
    /// The result for the figures before and after.
    static MemoryOptimizationResult result(const std::optional<MemoryStats>& before,
                                           const std::optional<MemoryStats>& after);

private:
    MemorySampler m_memory;
    platform::MemoryReclaimer& m_reclaimer;
    HelperMemoryPurge& m_helper;
    MonitorClock& m_clock;
};

} // namespace zelvix
