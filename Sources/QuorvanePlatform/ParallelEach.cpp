#include "ParallelEach.h"

#include "HelperThreadPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

namespace zelvix::platform {
namespace {

/// Set while a `CallingThreadOnly` scope lives on this thread.
thread_local bool callingThreadOnly = false;

QThreadPool& helperPool()
{
    static QThreadPool* const pool = newHelperThreadPool();
    return *pool;
}

/// What the threads of one run share. Helpers hold it too, so one the pool starts only
/// after the run has returned finds it closed instead of freed.
struct Run
{
    std::size_t count = 0;
    std::size_t slice = 1;
    std::atomic<std::size_t> next{0};
    std::atomic<std::size_t> finished{0};

    std::mutex mutex;
    std::condition_variable changed;
    /// Set once every index is finished: no helper may touch the work from then on.
    bool closed = false;
    int working = 0;

    /// Works slices until none is left, telling `report` after each.
    void drain(const ParallelEach::Work& work, const ParallelEach::Finished* report)
    {
        for (;;) {
            const std::size_t start = next.fetch_add(slice, std::memory_order_relaxed);
            if (start >= count)
                return;
            const std::size_t end = std::min(count, start + slice);
            for (std::size_t i = start; i < end; ++i)
                work(i);
            const std::size_t done =
                finished.fetch_add(end - start, std::memory_order_acq_rel) + (end - start);
            if (done == count) {
                std::lock_guard lock(mutex);
                changed.notify_all();
            }
            if (report && *report)
                (*report)(done);
        }
    }
};

} // namespace

ParallelEach::CallingThreadOnly::CallingThreadOnly() : m_before(callingThreadOnly)
{
    callingThreadOnly = true;
}

ParallelEach::CallingThreadOnly::~CallingThreadOnly()
{
    callingThreadOnly = m_before;
}

bool ParallelEach::isCallingThreadOnly()
{
    return callingThreadOnly;
}

int ParallelEach::threadsFor(std::size_t count, std::size_t perThread)
{
    const auto cores = std::size_t(qMax(1, QThread::idealThreadCount()));
    return int(std::clamp<std::size_t>(count / std::max<std::size_t>(perThread, 1), 1, cores));
}

void ParallelEach::run(std::size_t count, const Work& work, const Finished& finished, int threads)
{
    const int workers = callingThreadOnly ? 1 : threads > 0 ? threads : qMax(1, QThread::idealThreadCount());
    auto run = std::make_shared<Run>();
    run->count = count;
    // Slices small enough to share the work out evenly, large enough that threads rarely
    // meet at the counter.
    run->slice = std::clamp<std::size_t>(count / (std::size_t(workers) * 16), 1, 64);

    const int helpers = int(std::min<std::size_t>(std::size_t(workers - 1), count / run->slice));
    for (int i = 0; i < helpers; ++i) {
        helperPool().start([run, &work] {
            {
                std::lock_guard lock(run->mutex);
                if (run->closed)
                    return;
                ++run->working;
            }
            run->drain(work, nullptr);
            std::lock_guard lock(run->mutex);
            --run->working;
            run->changed.notify_all();
        });
    }

    std::size_t reported = 0;
    const auto report = [&](std::size_t done) {
        reported = std::max(reported, done);
        finished(reported);
    };
    const Finished callerReport = finished ? Finished(report) : Finished();
    run->drain(work, &callerReport);

    std::unique_lock lock(run->mutex);
    run->changed.wait(lock, [&] { return run->finished.load(std::memory_order_acquire) == count; });
    run->closed = true;
    run->changed.wait(lock, [&] { return run->working == 0; });
    lock.unlock();
    if (finished)
        finished(count);
}

} // namespace zelvix::platform
