#pragma once

#include <algorithm>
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
    /// The helper daemon purged the system's memory. Without it the program trims only its
    /// own heap, and whatever else moved in the meantime is other programs' doing.
    bool purgedByHelper = false;

    /// What a report may say was freed: `freedBytes` when the helper purged; otherwise only
    /// the measured rise of available memory from `availableBefore`. Never below 0.
    std::int64_t provenFreedBytes(std::uint64_t availableBefore) const
    {
        if (purgedByHelper)
            return freedBytes;
        return std::max<std::int64_t>(availableBytesAfter - std::int64_t(availableBefore), 0);
    }

    friend bool operator==(const MemoryOptimizationResult&, const MemoryOptimizationResult&) = default;
};

} // namespace zelvix
