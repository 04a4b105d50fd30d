#pragma once

#include <cstdint>

namespace zelvix {

/// One connection-quality measurement.
struct NetworkQualityResult
{
    /// Megabits per second (decimal).
    double downloadMbps = 0;
    double uploadMbps = 0;
    /// Round trips per minute under load.
    std::int64_t responsivenessRPM = 0;
    double baseLatencyMs = 0;

    friend bool operator==(const NetworkQualityResult&, const NetworkQualityResult&) = default;
};

} // namespace zelvix
