#include "ParallelTreeWalker.h"

#include "HelperThreadPool.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>

namespace zelvix::platform {
namespace {

QThreadPool& helperPool()
{
    static QThreadPool* const pool = newHelperThreadPool();
    return *pool;
}

class Walk
{
public:
    Walk(const WalkOptions& options, const ParallelTreeWalker::Visitor& visit, int workers)
        : m_options(options), m_visit(visit), m_workers(workers)
    {
    }

    void run(DirectoryHandle root)
    {
        m_queue.push_back(std::move(root));
        m_queued = 1;
        work();
        // A helper is only started by a thread still at work, so none can start after this.
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_helpers == 0; });
    }

private:
    void work()
    {
        for (;;) {
            DirectoryHandle folder;
            {
                std::unique_lock lock(m_mutex);
                m_changed.wait(lock, [this] { return m_stopped || !m_queue.empty() || m_busy == 0; });
                if (m_stopped || m_queue.empty()) {
                    m_changed.notify_all();
                    return;
                }
                folder = std::move(m_queue.front());
                m_queue.pop_front();
                --m_queued;
                ++m_busy;
            }
            walkBelow(folder);
            std::lock_guard lock(m_mutex);
            if (--m_busy == 0 && m_queue.empty())
                m_changed.notify_all();
        }
    }

    void walkBelow(const DirectoryHandle& folder)
    {
        const auto entries = folder.entries();
        if (!entries)
            return;
        for (const FileEntry& entry : *entries) {
            if (m_stopped.load(std::memory_order_relaxed))
                return;
            if (m_options.skipHidden && entry.isHidden())
                continue;
            const WalkStep step = m_visit(entry, folder);
            if (step == WalkStep::stop) {
                std::lock_guard lock(m_mutex);
                m_stopped = true;
                m_changed.notify_all();
                return;
            }
            if (step == WalkStep::skipChildren || !entry.isDirectory())
                continue;
            DirectoryHandle child = folder.openChild(entry);
            if (!child.isOpen())
                continue;
            // Share a folder only while others may be idle; otherwise go down here, so open
            // folders are bounded by the depth rather than by the width of the tree.
            if (m_queued.load(std::memory_order_relaxed) < m_workers) {
                std::lock_guard lock(m_mutex);
                m_queue.push_back(std::move(child));
                ++m_queued;
                startHelper();
                m_changed.notify_one();
            } else {
                walkBelow(child);
            }
        }
    }

    /// With the lock held, after a folder was queued. Helpers come with the shared folders,
    /// so a small tree (most measured folders are) costs no threads that find nothing to do.
    void startHelper()
    {
        if (m_started >= m_workers - 1)
            return;
        ++m_started;
        ++m_helpers;
        helperPool().start([this] {
            work();
            std::lock_guard lock(m_mutex);
            if (--m_helpers == 0)
                m_changed.notify_all();
        });
    }

    const WalkOptions& m_options;
    const ParallelTreeWalker::Visitor& m_visit;
    const int m_workers;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<DirectoryHandle> m_queue;
    std::atomic<int> m_queued{0};
    std::atomic<bool> m_stopped{false};
    int m_busy = 0;
    int m_helpers = 0;
    int m_started = 0;
};

} // namespace

bool ParallelTreeWalker::walk(const QString& root, const WalkOptions& options, const Visitor& visit,
                              int threads)
{
    return walk(NativePath::fromText(root), options, visit, threads);
}

bool ParallelTreeWalker::walk(const NativePath& root, const WalkOptions& options, const Visitor& visit,
                              int threads)
{
    DirectoryHandle folder = DirectoryHandle::open(root, NativePath::fromText(options.anchor));
    if (!folder.isOpen())
        return false;
    const int workers = threads > 0 ? threads : qMax(1, QThread::idealThreadCount());
    Walk(options, visit, workers).run(std::move(folder));
    return true;
}

} // namespace zelvix::platform
