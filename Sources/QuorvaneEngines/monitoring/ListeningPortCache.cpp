/*
 * Looks a pid up under the lock, asks the reader with the lock released when no fresh entry
 * exists, then locks again to store the answer and prune.
 */
#include "monitoring/ListeningPortCache.h"

#include "ListeningSocketReader.h"

namespace zelvix {

ListeningPortCache::ListeningPortCache(platform::ListeningSocketReader& reader, MonitorClock& clock)
    : m_reader(reader), m_clock(clock)
{
}

bool ListeningPortCache::isListening(qint32 pid)
{
    if (pid < 2)
        return false;
    {
        std::lock_guard lock(m_cacheLock);
        const auto it = m_portListeningCache.constFind(pid);
        if (it != m_portListeningCache.constEnd() && m_clock.now() - it->timestamp < answerLifetime)
            return it->isListening;
    }
    const auto answer = m_reader.isListening(pid);
    // A failed query stores nothing, so the next call asks again.
    if (!answer)
        return false;
    std::lock_guard lock(m_cacheLock);
    // Taken after the query, so the lifetime counts from the answer.
    const MonitorClock::TimePoint now = m_clock.now();
    m_portListeningCache.insert(pid, Entry{*answer, now});
    if (m_portListeningCache.size() > pruneAbove) {
        for (auto it = m_portListeningCache.begin(); it != m_portListeningCache.end();) {
            // The entry just inserted carries this same time and survives; the map can stay above
            // the limit while its entries are fresh.
            if (it->timestamp > now - answerLifetime)
                ++it;
            else
                it = m_portListeningCache.erase(it);
        }
    }
    return *answer;
}

int ListeningPortCache::size() const
{
    std::lock_guard lock(m_cacheLock);
    return int(m_portListeningCache.size());
}

} // namespace zelvix
