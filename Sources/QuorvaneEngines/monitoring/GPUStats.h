#pragma once

#include <cstdint>

namespace zelvix {

/// Graphics accelerator figures, built by `SystemStats::gpuStats()`.
struct GPUStats
{
    /// System memory allocated to the accelerator, bytes.
    std::uint64_t allocatedMemoryBytes = 0;
    /// Of that, the part in use, bytes.
    std::uint64_t inUseMemoryBytes = 0;
    /// Utilisations as reported, 0 to 100.
    double deviceUtilizationPercent = 0;
    double rendererUtilizationPercent = 0;
    double tilerUtilizationPercent = 0;

    friend bool operator==(const GPUStats&, const GPUStats&) = default;
};

} // namespace zelvix
