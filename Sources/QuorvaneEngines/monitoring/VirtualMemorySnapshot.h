#pragma once

#include "monitoring/MemoryPartition.h"

#include <cstdint>
#include <optional>

namespace zelvix {

/// The kernel's memory counters, in bytes (page-ins and page-outs in pages).
struct VirtualMemorySnapshot
{
    std::uint64_t totalBytes = 0;
    /// The kernel's own estimate of memory available without swapping; absent when it
    /// gives none (then free + inactive is used).
    std::optional<std::uint64_t> availableBytes;
    std::uint64_t freeBytes = 0;
    std::uint64_t activeBytes = 0;
    std::uint64_t inactiveBytes = 0;
    std::uint64_t wiredBytes = 0;
    std::uint64_t compressedBytes = 0;
    std::uint64_t fileBackedBytes = 0;
    std::uint64_t anonymousBytes = 0;
    std::uint64_t purgeableBytes = 0;
    std::uint64_t pageIns = 0;
    std::uint64_t pageOuts = 0;
    /// Swap in use and swap allocated; absent when they cannot be read.
    std::optional<std::uint64_t> swapUsedBytes;
    std::optional<std::uint64_t> swapTotalBytes;
    /// The non-overlapping rows, where the kernel's counters allow them (Linux); when present
    /// the collector's breakdown comes from it rather than from the page lists above.
    std::optional<MemoryPartition> partition;

    /// The kernel's estimate, else free + inactive.
    std::uint64_t availableOrEstimate() const { return availableBytes.value_or(freeBytes + inactiveBytes); }
};

/// Reads the memory counters. Any thread.
class VirtualMemorySource
{
public:
    virtual ~VirtualMemorySource() = default;
    /// Absent when the counters cannot be read.
    virtual std::optional<VirtualMemorySnapshot> snapshot() = 0;
    /// At least the total and available figures; a source that can read those alone more
    /// cheaply than a whole snapshot does so.
    virtual std::optional<VirtualMemorySnapshot> totals() { return snapshot(); }
};

} // namespace zelvix
