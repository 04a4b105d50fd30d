#pragma once

#include "HelperThreadPool.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <vector>

namespace zelvix::platform::detail {

/// How the parallel tree walks share folders between threads. A thread lists a folder and
/// offers each sub-folder with `share`; while other threads may be idle the queue takes
/// it, otherwise the offering thread goes down into it itself, so open folders stay
/// bounded by the depth rather than the width of the tree. Helpers are started only as
/// folders are shared, so a small tree costs no threads that find nothing to do.
template <typename Task>
class FolderWorkQueue
{
public:
    /// Helpers run on `pool`, which must not be the pool of the calling thread (a helper
    /// waiting for helpers of its own kind could wait for ever).
    FolderWorkQueue(int workers, QThreadPool& pool) : m_workers(workers < 1 ? 1 : workers), m_pool(pool) {}

    /// Processes `initial` and everything shared from them with `process(Task&)`, up to
    /// `workers` threads (the calling one included). Returns when all work is done.
    void run(std::vector<Task> initial, std::function<void(Task&)> process)
    {
        m_process = std::move(process);
        {
            std::lock_guard lock(m_mutex);
            for (Task& task : initial)
                m_queue.push_back(std::move(task));
            m_queued = int(m_queue.size());
            for (std::size_t i = 1; i < initial.size(); ++i)
                startHelper();
        }
        work();
        // A helper is only started by a thread still at work, so none can start after this.
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_helpers == 0; });
    }

    /// Hands `task` to the queue when another thread may take it; false leaves it with the
    /// caller, who processes it in place. Only from inside `process`.
    bool share(Task& task)
    {
        if (m_queued.load(std::memory_order_relaxed) >= m_workers)
            return false;
        std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(task));
        ++m_queued;
        startHelper();
        m_changed.notify_one();
        return true;
    }

    /// Ends the walk soon: queued folders are dropped, folders being listed still finish.
    void stop()
    {
        std::lock_guard lock(m_mutex);
        m_stopped = true;
        m_changed.notify_all();
    }
    bool isStopped() const { return m_stopped.load(std::memory_order_relaxed); }

private:
    void work()
    {
        for (;;) {
            Task task;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return m_stopped || !m_queue.empty() || m_busy == 0; });
                if (m_stopped || m_queue.empty()) {
                    m_changed.notify_all();
                    return;
                }
                task = std::move(m_queue.front());
                m_queue.pop_front();
                --m_queued;
                ++m_busy;
            }
            m_process(task);
            std::lock_guard lock(m_mutex);
            if (--m_busy == 0 && m_queue.empty())
                m_changed.notify_all();
        }
    }

    /// With the lock held.
    void startHelper()
    {
        if (m_started >= m_workers - 1)
            return;
        ++m_started;
        ++m_helpers;
        m_pool.start([this] {
            work();
            std::lock_guard lock(m_mutex);
            if (--m_helpers == 0)
                m_changed.notify_all();
        });
    }

    const int m_workers;
    QThreadPool& m_pool;
    std::function<void(Task&)> m_process;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<Task> m_queue;
    std::atomic<int> m_queued{0};
    std::atomic<bool> m_stopped{false};
    int m_busy = 0;
    int m_helpers = 0;
    int m_started = 0;
};

} // namespace zelvix::platform::detail
