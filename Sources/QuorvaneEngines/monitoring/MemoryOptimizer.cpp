/*
 * Runs a memory purge and turns two memory samples into a report. The blocking run samples memory,
 * flushes and trims, lets the helper purge or falls back to the in-process method, pauses, then
 * samples again and compares. The asynchronous run puts that sequence on the work thread pool, and
 * the static entry point does so with one process-wide optimizer.
 */
#include "monitoring/MemoryOptimizer.h"

#include "monitoring/HelperMemoryPurge.h"
#include "MemoryReclaimer.h"
#include "monitoring/SystemStats.h"
#include "WorkThreadPool.h"

#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <memory>

namespace zelvix {

MemoryOptimizer::MemoryOptimizer(MemorySampler memory, platform::MemoryReclaimer& reclaimer,
                                 HelperMemoryPurge& helper, MonitorClock& clock)
    : m_memory(std::move(memory)), m_reclaimer(reclaimer), m_helper(helper), m_clock(clock)
{
}

QFuture<MemoryOptimizationResult> MemoryOptimizer::optimizeMemory()
{
    static MemoryOptimizer optimizer([] { return SystemStats::memory(); },
                                     platform::MemoryReclaimer::system(), HelperMemoryPurge::system());
    return optimizer.run();
}

std::uint64_t MemoryOptimizer::chunkSize(std::uint64_t availableBefore, std::uint64_t inactiveBefore)
{
    // Scarce available memory is tested first and wins: 0.8 GB available with 4 GB inactive still
    // gives the small chunk.
    if (availableBefore < 1'000'000'000ull)
        return smallChunk;
    if (inactiveBefore > 3'000'000'000ull)
        return largeChunk;
    return mediumChunk;
}

MemoryOptimizationResult MemoryOptimizer::result(const std::optional<MemoryStats>& before,
                                                 const std::optional<MemoryStats>& after)
{
    const MemoryStats b = before.value_or(MemoryStats{});
    // A failed second sample is replaced by the first, so each difference comes out as 0.
    const MemoryStats a = after ? *after : b;
    MemoryOptimizationResult r;
    const std::int64_t gain = std::int64_t(a.availableBytes) - std::int64_t(b.availableBytes);
    r.inactiveReclaimedBytes =
        std::max<std::int64_t>(std::int64_t(b.inactiveBytes) - std::int64_t(a.inactiveBytes), 0);
    r.fileCacheReclaimedBytes =
        std::max<std::int64_t>(std::int64_t(b.fileCacheBytes) - std::int64_t(a.fileCacheBytes), 0);
    // The gain may be negative, but the inactive figure is already clamped, so the larger one is
    // not. Available rising from 4 to 5 GB while inactive falls from 3 to 1 GB gives 2 GB.
    r.freedBytes = std::max(gain, r.inactiveReclaimedBytes);
    r.availableBytesAfter = std::int64_t(a.availableBytes);
    return r;
}

MemoryOptimizationResult MemoryOptimizer::runBlocking()
{
    const std::optional<MemoryStats> before = m_memory();
    m_reclaimer.flushFileBuffers();
    m_reclaimer.relieveAllocatorPressure();

    bool purged = false;
    if (m_helper.isInstalled())
        purged = m_helper.purgeMemory();
    // Covers both a helper that is not installed and one whose purge failed.
    if (!purged) {
        const MemoryStats b = before.value_or(MemoryStats{});
        m_reclaimer.reclaimInProcess(chunkSize(b.availableBytes, b.inactiveBytes));
    }
    m_clock.sleep(settleTime);
    MemoryOptimizationResult outcome = result(before, m_memory());
    outcome.purgedByHelper = purged;
    return outcome;
}

QFuture<MemoryOptimizationResult> MemoryOptimizer::run()
{
    // The task works on its own copy, so the future may outlive this object.
    return QtConcurrent::run(&platform::workThreadPool(),
                             [self = *this]() mutable { return self.runBlocking(); });
}

} // namespace zelvix
