#include "HelperSilentConnections.h"

#include <algorithm>

namespace zelvix {

void HelperSilentConnections::add(AcceptedConnection connection)
{
    while (int(m_connections.size()) >= m_limit && !m_connections.empty())
        m_connections.pop_front(); // closed without a byte written
    m_connections.push_back(std::move(connection));
}

std::vector<int> HelperSilentConnections::descriptors() const
{
    std::vector<int> fds;
    fds.reserve(m_connections.size());
    for (const AcceptedConnection& connection : m_connections)
        fds.push_back(connection.socket.descriptor());
    return fds;
}

int HelperSilentConnections::nextDeadlineIn(Clock::time_point now) const
{
    if (m_connections.empty())
        return -1;
    // Accepted in order, so the first one's time runs out first.
    const auto left = m_connections.front().acceptedAt + m_requestTimeLimit - now;
    const auto milliseconds = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return int(std::clamp<long long>(milliseconds, 0, 60 * 60 * 1000));
}

std::vector<AcceptedConnection> HelperSilentConnections::take(const std::vector<int>& ready,
                                                              const std::vector<int>& gone, Clock::time_point now)
{
    const auto in = [](const std::vector<int>& list, int fd) {
        return std::find(list.begin(), list.end(), fd) != list.end();
    };
    std::vector<AcceptedConnection> speaking;
    std::deque<AcceptedConnection> kept;
    for (AcceptedConnection& connection : m_connections) {
        const int fd = connection.socket.descriptor();
        if (in(ready, fd))
            speaking.push_back(std::move(connection));
        else if (!in(gone, fd) && connection.acceptedAt + m_requestTimeLimit > now)
            kept.push_back(std::move(connection));
    }
    m_connections = std::move(kept);
    return speaking;
}

} // namespace zelvix
