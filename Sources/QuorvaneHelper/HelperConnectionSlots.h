#pragma once

#include "PacketSocket.h"

#include <QtGlobal>

#include <chrono>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <sys/types.h>

namespace zelvix {

/// A connection the daemon accepted and has not started serving yet.
struct AcceptedConnection
{
    platform::PacketSocket socket;
    /// The user the kernel attached to the connection at `connect`.
    uid_t uid = uid_t(-1);
    /// When it was accepted, in the process inspector's clock (for the peer check).
    quint64 acceptTime = 0;
    /// When it was accepted; its first request must arrive within the time limit of this.
    std::chrono::steady_clock::time_point acceptedAt;
};

/// How many connections the daemon serves at once, in all and of one user, how many that
/// have sent a request may wait for a slot, and how many may be kept that have sent nothing
/// yet (of all users together; see `HelperSilentConnections`).
struct HelperConnectionLimits
{
    int total = 64;
    int perUser = 4;
    int waitingPerUser = 16;
    int waitingTotal = 256;
    int silentTotal = 256;
};

/// Shares the daemon's serving threads among the users who connect, so that no user's
/// connections can keep another user's from being served: at most `perUser` connections
/// of one user are served at once, well below the total. A connection beyond its user's
/// share (or beyond the total) waits in its user's queue; when a slot frees, the waiting
/// user with the fewest connections being served goes next, the earliest of those first.
/// A connection that would make a queue longer than its limits is refused (closed).
/// Thread-safe.
class HelperConnectionSlots
{
public:
    using Limits = HelperConnectionLimits;

    HelperConnectionSlots() : HelperConnectionSlots(Limits()) {}
    explicit HelperConnectionSlots(Limits limits) : m_limits(limits) {}

    /// A new connection: given back when it is to be served now (its slot taken),
    /// otherwise kept waiting or, past the limits, closed.
    std::optional<AcceptedConnection> offer(AcceptedConnection connection);
    /// A served connection of `uid` ended: frees its slot and gives back the waiting
    /// connection that takes a slot now, if any.
    std::optional<AcceptedConnection> finished(uid_t uid);

    int served(uid_t uid) const;
    int waiting(uid_t uid) const;

private:
    std::optional<AcceptedConnection> takeNextWaiting();

    const Limits m_limits;
    mutable std::mutex m_mutex;
    std::map<uid_t, int> m_served;
    int m_servedTotal = 0;
    /// Waiting connections in arrival order, whichever their user.
    std::deque<AcceptedConnection> m_waiting;
    std::map<uid_t, int> m_waitingPerUser;
};

} // namespace zelvix
