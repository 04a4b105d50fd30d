/*
 * Carries the start of each wait from one sample to the next by building a new table that replaces
 * the old one.
 */
#include "monitoring/UninterruptibleWaitHistory.h"

namespace zelvix {

void UninterruptibleWaitHistory::judge(std::vector<ProcessInfoEntry>& entries, MonitorClock::TimePoint now)
{
    QHash<qint32, Wait> next;
    for (ProcessInfoEntry& entry : entries) {
        if (!entry.isUnresponsive)
            continue;
        Wait wait{entry.startTime, now};
        const auto earlier = m_waits.constFind(entry.id);
        // A reused id is another process: its wait starts now.
        if (earlier != m_waits.constEnd() && earlier->startTime == entry.startTime)
            wait.since = earlier->since;
        next.insert(entry.id, wait);
        // With a wait first seen at 0 s, a sample at 9 s clears the flag and one at 10 s leaves it
        // set.
        entry.isUnresponsive = now - wait.since >= hangThreshold;
    }
    m_waits = std::move(next);
}

} // namespace zelvix
