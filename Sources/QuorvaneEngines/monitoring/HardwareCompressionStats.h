#pragma once

#include <cstdint>

namespace zelvix {

/// Memory-compressor figures, built by `SystemStats::hardwareCompressionStats()`.
struct HardwareCompressionStats
{
    /// Bytes the compressor occupies.
    std::uint64_t compressedBytes = 0;
    /// The size those pages would have uncompressed.
    std::uint64_t uncompressedBytes = 0;
    /// uncompressed ÷ compressed, never below 1.
    double ratio = 1;
    std::uint64_t savedBytes = 0;

    friend bool operator==(const HardwareCompressionStats&, const HardwareCompressionStats&) = default;
};

} // namespace zelvix
