#pragma once

#include <optional>

namespace zelvix {

/// The battery's charge state, built by `SystemStats::battery()`.
struct BatteryStats
{
    /// Current ÷ maximum capacity × 100, rounded half away from zero.
    int percentage = 0;
    bool isCharging = false;
    /// Minutes to empty, or to full while charging; absent without a positive estimate.
    std::optional<int> minutesRemaining;

    friend bool operator==(const BatteryStats&, const BatteryStats&) = default;
};

} // namespace zelvix
