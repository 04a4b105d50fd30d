#include "HelperConnectionSlots.h"

namespace zelvix {

std::optional<AcceptedConnection> HelperConnectionSlots::offer(AcceptedConnection connection)
{
    std::lock_guard lock(m_mutex);
    const uid_t uid = connection.uid;
    const auto count = [uid](const std::map<uid_t, int>& counts) {
        const auto found = counts.find(uid);
        return found == counts.end() ? 0 : found->second;
    };
    if (count(m_served) < m_limits.perUser && m_servedTotal < m_limits.total) {
        ++m_served[uid];
        ++m_servedTotal;
        return connection;
    }
    if (count(m_waitingPerUser) < m_limits.waitingPerUser && int(m_waiting.size()) < m_limits.waitingTotal) {
        ++m_waitingPerUser[uid];
        m_waiting.push_back(std::move(connection));
    }
    // Otherwise the connection is closed here, without a byte written.
    return std::nullopt;
}

std::optional<AcceptedConnection> HelperConnectionSlots::finished(uid_t uid)
{
    std::lock_guard lock(m_mutex);
    auto served = m_served.find(uid);
    if (served != m_served.end() && served->second > 0) {
        --m_servedTotal;
        if (--served->second == 0)
            m_served.erase(served);
    }
    return takeNextWaiting();
}

std::optional<AcceptedConnection> HelperConnectionSlots::takeNextWaiting()
{
    if (m_servedTotal >= m_limits.total)
        return std::nullopt;
    const auto servedOf = [this](uid_t uid) {
        const auto found = m_served.find(uid);
        return found == m_served.end() ? 0 : found->second;
    };
    auto chosen = m_waiting.end();
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        const int count = servedOf(it->uid);
        if (count < m_limits.perUser && (chosen == m_waiting.end() || count < servedOf(chosen->uid)))
            chosen = it;
    }
    if (chosen == m_waiting.end())
        return std::nullopt;
    AcceptedConnection next = std::move(*chosen);
    m_waiting.erase(chosen);
    if (--m_waitingPerUser[next.uid] == 0)
        m_waitingPerUser.erase(next.uid);
    ++m_served[next.uid];
    ++m_servedTotal;
    return next;
}

int HelperConnectionSlots::served(uid_t uid) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_served.find(uid);
    return found == m_served.end() ? 0 : found->second;
}

int HelperConnectionSlots::waiting(uid_t uid) const
{
    std::lock_guard lock(m_mutex);
    const auto found = m_waitingPerUser.find(uid);
    return found == m_waitingPerUser.end() ? 0 : found->second;
}

} // namespace zelvix
