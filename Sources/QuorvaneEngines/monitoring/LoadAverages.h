#pragma once

namespace zelvix {

/// The 1, 5 and 15 minute load averages (all 0 when unavailable).
struct LoadAverages
{
    double one = 0;
    double five = 0;
    double fifteen = 0;

    friend bool operator==(const LoadAverages&, const LoadAverages&) = default;
};

} // namespace zelvix
