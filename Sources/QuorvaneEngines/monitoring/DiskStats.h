#pragma once

#include <cstdint>

namespace zelvix {

/// One volume's capacity, built by `SystemStats::disk(volumePath)`.
struct DiskStats
{
    /// Bytes available for important usage.
    std::int64_t availableBytes = 0;
    std::int64_t totalBytes = 0;

    friend bool operator==(const DiskStats&, const DiskStats&) = default;
};

} // namespace zelvix
