#pragma once

#include <chrono>

namespace zelvix::detail {

/// `now` minus a number of seconds computed in floating point, as the cut-offs are.
inline std::chrono::system_clock::time_point cutoffBefore(std::chrono::system_clock::time_point now,
                                                          double seconds)
{
    return now - std::chrono::duration_cast<std::chrono::system_clock::duration>(
                     std::chrono::duration<double>(seconds));
}

} // namespace zelvix::detail
