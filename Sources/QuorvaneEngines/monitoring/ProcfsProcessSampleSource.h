#pragma once

#include "monitoring/MonitorClock.h"
#include "monitoring/ProcessSampleSource.h"

#include <QHash>

#include <mutex>
#include <optional>

namespace zelvix {

namespace platform {
class ProcessTable;
struct ProcessStatRecord;
} // namespace platform

/// Processes from the kernel's process table. Processor use is measured between two
/// samples (the processor time a process used since the previous sample ÷ the wall time
/// between them), so it shows what a process does now rather than its lifetime average;
/// a process seen for the first time gets its lifetime average. The state text follows
/// the BSD tool: the kernel's letter ("t", traced, shows as "T"), plus "N" for a lowered
/// and "<" for a raised priority. An uninterruptible wait sets `isUnresponsive` (in the
/// wait now; the process list decides whether it lasted long enough to be a hang) only for
/// this user's processes and never for kernel threads, whose short I/O waits are ordinary.
class ProcfsProcessSampleSource final : public ProcessSampleSource
{
public:
    explicit ProcfsProcessSampleSource(platform::ProcessTable& table,
                                       MonitorClock& clock = MonitorClock::system());
    std::vector<ProcessInfoEntry> sample() override;

    /// "M:SS.hh", as the BSD tool prints processor time.
    static QString formatCpuTime(double seconds);
    static QString stateText(const platform::ProcessStatRecord& record);

private:
    struct Previous
    {
        std::uint64_t startTime = 0;
        double cpuSeconds = 0;
    };

    platform::ProcessTable& m_table;
    MonitorClock& m_clock;
    std::mutex m_mutex;
    QHash<qint32, Previous> m_previous;
    std::optional<MonitorClock::TimePoint> m_previousTime;
};

} // namespace zelvix
