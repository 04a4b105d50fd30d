#pragma once

#include <condition_variable>
#include <mutex>

namespace zelvix::test {

/// A door a worker thread waits at until the test opens it; the test can tell whether a
/// worker has reached it. Opening it again, or before anyone arrives, is harmless.
class WorkerGate
{
public:
    ~WorkerGate() { open(); }

    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_waiting = true;
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_open; });
    }
    void open()
    {
        std::lock_guard lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    bool hasWaiter()
    {
        std::lock_guard lock(m_mutex);
        return m_waiting;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_open = false;
    bool m_waiting = false;
};

} // namespace zelvix::test
