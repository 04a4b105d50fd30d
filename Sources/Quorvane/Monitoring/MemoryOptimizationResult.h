#pragma once

#include <cstdint>

namespace zelvix {

/// What a memory purge freed, in bytes.
struct MemoryOptimizationResult
{
    /// The larger of the gain in available memory and the inactive memory reclaimed;
    /// never below 0.
    std::int64_t freedBytes = 0;
    std::int64_t availableBytesAfter = 0;
    /// Inactive memory before − after, 0 when it did not fall.
    std::int64_t inactiveReclaimedBytes = 0;
    /// File-cache memory before − after, 0 when it did not fall.
    std::int64_t fileCacheReclaimedBytes = 0;

    friend bool operator==(const MemoryOptimizationResult&, const MemoryOptimizationResult&) = default;
};

} // namespace zelvix
