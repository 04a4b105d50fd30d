#pragma once

#include "monitoring/MonitorClock.h"

#include <QHash>

#include <mutex>

namespace zelvix {

namespace platform {
class ListeningSocketReader;
}

/// Whether a process listens on a TCP port, with each answer reused for 8 s. The lock is
/// never held while the query runs, so two callers may ask for one pid at once (the later
/// answer is stored). Beyond 100 entries, answers 8 s old or older are dropped.
class ListeningPortCache
{
public:
    static constexpr std::chrono::seconds answerLifetime{8};
    static constexpr int pruneAbove = 100;

    ListeningPortCache(platform::ListeningSocketReader& reader, MonitorClock& clock = MonitorClock::system());

    /// False for pid 1 and below, unasked and uncached; false, uncached, when the query
    /// cannot run.
    bool isListening(qint32 pid);
    int size() const;

private:
    struct Entry
    {
        bool isListening = false;
        MonitorClock::TimePoint timestamp;
    };

    platform::ListeningSocketReader& m_reader;
    MonitorClock& m_clock;
    mutable std::mutex m_cacheLock;
    QHash<qint32, Entry> m_portListeningCache;
};

} // namespace zelvix
