#pragma once

#include "monitoring/MonitorClock.h"
#include "monitoring/ProcessInfoEntry.h"

#include <QHash>

#include <chrono>
#include <vector>

namespace zelvix {

/// Tells a hung process from one that waits briefly for the disk. On Linux an
/// uninterruptible wait ("D") is an ordinary, short state (a page fault on a slow disk, a
/// parent waiting for its vfork child), so one sample in that state proves nothing: a
/// process counts as unresponsive only when it has stayed in the wait across consecutive
/// samples covering at least `hangThreshold`. Remembers, per process id and start time,
/// when the present wait was first seen. Not thread-safe; the process list calls it under
/// its lock.
class UninterruptibleWaitHistory
{
public:
    static constexpr std::chrono::seconds hangThreshold{10};

    /// Takes one fresh sample whose `isUnresponsive` flags say "in uninterruptible wait
    /// now", and replaces each flag with the judgement: in the wait since a sample at least
    /// `hangThreshold` before `now`, without a sample out of it in between. Forgets every
    /// process that left the wait, ended, or whose id now names another process.
    void judge(std::vector<ProcessInfoEntry>& entries, MonitorClock::TimePoint now);

    /// How many processes are remembered in a wait.
    qsizetype size() const { return m_waits.size(); }

private:
    struct Wait
    {
        std::uint64_t startTime = 0;
        MonitorClock::TimePoint since;
    };
    QHash<qint32, Wait> m_waits;
};

} // namespace zelvix
