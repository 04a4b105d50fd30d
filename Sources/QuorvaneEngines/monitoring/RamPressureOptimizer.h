#pragma once

#include "monitoring/ProcessMemoryCategory.h"
#include "monitoring/ProcessMemorySnapshot.h"
#include "monitoring/RamPressureDiagnostics.h"

#include <vector>

namespace zelvix {

/// Turns one sample of processes and the swap figures into a memory-pressure diagnosis.
/// Keeps no state and changes nothing; any thread, concurrently.
class RamPressureOptimizer
{
public:
    RamPressureOptimizer() = default;
    static RamPressureOptimizer& shared();

    RamPressureDiagnostics analyze(const std::vector<ProcessMemorySnapshot>& processes,
                                   std::uint64_t totalPhysicalRAM, std::uint64_t swapUsedBytes,
                                   std::uint64_t swapTotalBytes) const;
    ProcessMemoryCategory categorize(const ProcessMemorySnapshot& process) const;
};

} // namespace zelvix
