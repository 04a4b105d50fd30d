#pragma once

#include <QtGlobal>

namespace zelvix::platform {

/// Cumulative scheduler time of one processor, or of all together, in clock ticks
/// since start-up. Guest time is already counted in `user` and `nice` by the kernel.
/// The counters only grow while the system runs, but a reader must not rely on it:
/// a hot-plugged processor or a kernel quirk (iowait) can make one go backwards.
struct CpuTicks
{
    quint64 user = 0;
    quint64 nice = 0;
    quint64 system = 0;
    quint64 idle = 0;
    quint64 iowait = 0;
    quint64 irq = 0;
    quint64 softirq = 0;
    quint64 steal = 0;

    bool operator==(const CpuTicks&) const = default;
};

} // namespace zelvix::platform
