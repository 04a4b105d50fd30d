#pragma once

#include <QObject>

#include <chrono>
#include <functional>
#include <memory>

namespace zelvix {

/// Time as the dashboard state sees it: a monotonic "now", repeating timers and delayed
/// calls on the main thread. Tests inject a clock they move by hand. Main thread only.
class DashboardClock
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    /// A running repeating timer; destroying it stops it.
    class RepeatingTimer
    {
    public:
        virtual ~RepeatingTimer() = default;
    };

    virtual ~DashboardClock() = default;
    virtual TimePoint now() = 0;
    /// Calls `tick` every `interval`, the first time one interval from now.
    virtual std::unique_ptr<RepeatingTimer> startRepeating(std::chrono::milliseconds interval,
                                                           std::function<void()> tick) = 0;
    /// Calls `fire` once after `delay`, unless `context` is destroyed first.
    virtual void singleShot(std::chrono::milliseconds delay, QObject* context, std::function<void()> fire) = 0;

    /// The steady clock and Qt's timers.
    static DashboardClock& system();
};

} // namespace zelvix
