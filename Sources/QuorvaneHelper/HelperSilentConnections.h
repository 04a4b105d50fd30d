#pragma once

#include "HelperConnectionSlots.h"

#include <chrono>
#include <deque>
#include <vector>

namespace zelvix {

/// Accepted connections that have sent nothing yet. They hold no serving thread and no slot:
/// a connection is offered to `HelperConnectionSlots` only once its first request is there to
/// be read. So silent connections, of however many accounts, cannot keep a caller that speaks
/// from its slot. Their number in all is bounded; past the bound the oldest silent one is
/// closed, and a caller that speaks at once is never the oldest. Each is closed when its time
/// to send a request runs out. One thread (the listener's).
class HelperSilentConnections
{
public:
    using Clock = std::chrono::steady_clock;

    /// The default bound: well above what a few users' clients hold between connecting and
    /// their first request, well below the daemon's descriptors.
    static constexpr int defaultLimit = 256;

    HelperSilentConnections(std::chrono::milliseconds requestTimeLimit, int limit = defaultLimit)
        : m_requestTimeLimit(requestTimeLimit), m_limit(limit)
    {
    }

    /// Keeps `connection` until it speaks, closing the oldest silent one past the bound.
    void add(AcceptedConnection connection);
    /// What to wait for: the descriptors kept, in their order.
    std::vector<int> descriptors() const;
    /// How long until the next connection's time runs out (-1: none kept), in milliseconds.
    int nextDeadlineIn(Clock::time_point now) const;
    /// Takes the connections whose descriptors are in `ready` (readable: a request arrived)
    /// out, in arrival order, and closes those in `gone` (hung up) and those whose time ran out.
    std::vector<AcceptedConnection> take(const std::vector<int>& ready, const std::vector<int>& gone,
                                         Clock::time_point now);

    int size() const { return int(m_connections.size()); }

private:
    const std::chrono::milliseconds m_requestTimeLimit;
    const int m_limit;
    std::deque<AcceptedConnection> m_connections;
};

} // namespace zelvix
