#pragma once

#include "monitoring/MonitorClock.h"

#include <cstdint>
#include <vector>

namespace zelvix {

/// Processor time counters of one processor or of all together, in scheduler ticks.
struct CPUTicks
{
    std::uint64_t user = 0;
    std::uint64_t system = 0;
    std::uint64_t idle = 0;
    std::uint64_t nice = 0;

    friend bool operator==(const CPUTicks&, const CPUTicks&) = default;
};

/// One reading of the tick counters: the sum over all processors and each processor in
/// the kernel's order, with the time it was stored.
struct CPUSample
{
    CPUTicks totals;
    std::vector<CPUTicks> perCore;
    MonitorClock::TimePoint date{};
};

} // namespace zelvix
