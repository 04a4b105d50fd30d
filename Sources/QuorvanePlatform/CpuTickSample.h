#pragma once

#include "CpuTicks.h"

#include <vector>

namespace zelvix::platform {

/// One reading of the processor time counters: all processors summed, and each
/// online processor in the kernel's order.
struct CpuTickSample
{
    CpuTicks totals;
    std::vector<CpuTicks> perCore;

    bool operator==(const CpuTickSample&) const = default;
};

} // namespace zelvix::platform
