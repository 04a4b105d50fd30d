#pragma once

#include <cstddef>
#include <functional>

namespace zelvix::platform {

/// Runs one piece of work per index on several threads at once, for work that is mostly
/// system calls independent of each other (reading many files). Threads take slices of
/// indices from a shared counter, so no thread waits for another until the end. Blocking;
/// any thread, the calling one working too.
class ParallelEach
{
public:
    /// Does the work for one index; called on any of the threads, concurrently with other
    /// indices. It must not throw.
    using Work = std::function<void(std::size_t index)>;
    /// Told how many indices are finished, on the calling thread only, never fewer than the
    /// time before.
    using Finished = std::function<void(std::size_t finished)>;

    /// Runs `work` for every index below `count` on up to `threads` threads (0: as many as
    /// the machine has cores) and returns once every index is finished. `finished` hears of
    /// the progress after each slice the calling thread completes and once with `count` at
    /// the end (also for a `count` of 0).
    static void run(std::size_t count, const Work& work, const Finished& finished = {}, int threads = 0);

    /// The threads for `count` indices of which each thread should get about `perThread`
    /// (one at least, no more than the machine has cores): for work so short that waking a
    /// thread for fewer costs more than it saves.
    static int threadsFor(std::size_t count, std::size_t perThread);

    /// While one lives, every run started on the thread that made it does all its work on
    /// that thread: for periodic work nobody waits for, which should cost the least processor
    /// time rather than end soonest (waking helpers, and their meeting in the kernel over the
    /// same files, costs more time than the reads they take over). Scopes nest.
    class CallingThreadOnly
    {
    public:
        CallingThreadOnly();
        ~CallingThreadOnly();
        CallingThreadOnly(const CallingThreadOnly&) = delete;
        CallingThreadOnly& operator=(const CallingThreadOnly&) = delete;

    private:
        bool m_before;
    };

    /// Whether a `CallingThreadOnly` scope lives on the calling thread: work that would hand
    /// itself to another thread keeps to this one instead.
    static bool isCallingThreadOnly();
};

} // namespace zelvix::platform
