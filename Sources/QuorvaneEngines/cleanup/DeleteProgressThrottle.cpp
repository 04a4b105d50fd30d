/*
 * Limits how often a deletion reports progress by comparing the clock with the time of the last
 * published step, under a lock.
 */
#include "cleanup/DeleteProgressThrottle.h"

namespace zelvix {

namespace {
constexpr auto kInterval = std::chrono::milliseconds(100);
}

DeleteProgressThrottle::DeleteProgressThrottle(std::function<Clock::time_point()> now) : m_now(std::move(now)) {}

bool DeleteProgressThrottle::shouldPublish(bool isLast)
{
    const std::lock_guard lock(m_lock);
    const Clock::time_point now = m_now();
    // A dropped step leaves m_lastPublish unchanged: after a publication at 0 ms, steps at 60 and
    // 90 ms are dropped and one at 100 ms passes.
    if (!isLast && m_lastPublish && now - *m_lastPublish < kInterval)
        return false;
    m_lastPublish = now;
    return true;
}

} // namespace zelvix
