#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace zelvix {

/// A lock granted strictly in arrival order. The Guard engine releases it around a long wait
/// and queues again: everything that arrived meanwhile runs first, which a plain mutex does
/// not promise. Not recursive; `unlock` by the holder only.
class FairTicketLock
{
public:
    /// A place in the queue, taken where the caller arrives (not where it later waits).
    std::uint64_t takeTicket()
    {
        std::lock_guard guard(m_mutex);
        return m_nextTicket++;
    }

    /// Blocks until every earlier ticket has been served and released.
    void waitTurn(std::uint64_t ticket)
    {
        std::unique_lock guard(m_mutex);
        m_turn.wait(guard, [&] { return m_serving == ticket; });
    }

    void lock() { waitTurn(takeTicket()); }

    void unlock()
    {
        {
            std::lock_guard guard(m_mutex);
            ++m_serving;
        }
        m_turn.notify_all();
    }

    /// Tickets handed out and not yet served, the holder's included.
    std::uint64_t queuedCount() const
    {
        std::lock_guard guard(m_mutex);
        return m_nextTicket - m_serving;
    }

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_turn;
    std::uint64_t m_nextTicket = 0;
    std::uint64_t m_serving = 0;
};

} // namespace zelvix
