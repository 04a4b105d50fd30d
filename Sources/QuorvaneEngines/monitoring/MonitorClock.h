#pragma once

#include <chrono>

namespace zelvix {

/// Time as the collectors see it: a monotonic "now" and a blocking sleep. Tests inject a
/// clock they move by hand. Any thread.
class MonitorClock
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    virtual ~MonitorClock() = default;
    virtual TimePoint now() = 0;
    virtual void sleep(std::chrono::nanoseconds duration) = 0;

    /// The steady clock and a real sleep.
    static MonitorClock& system();
};

} // namespace zelvix
