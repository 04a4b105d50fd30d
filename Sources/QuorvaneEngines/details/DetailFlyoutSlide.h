#pragma once

#include <QEasingCurve>

#include <functional>

namespace zelvix {

/// One timed motion of a flyout panel: reports its eased progress along a curve about 60 times
/// a second, on its own clock. Main thread only.
class DetailFlyoutSlide
{
public:
    using Step = std::function<void(double easedProgress)>;

    virtual ~DetailFlyoutSlide() = default;

    /// Starts a motion of `milliseconds`, replacing the one under way (whose `done` then never
    /// runs). `step` gets 0 at once, then the eased progress, last exactly 1; `done` runs after.
    virtual void start(int milliseconds, const QEasingCurve& curve, Step step,
                       std::function<void()> done) = 0;
    /// Ends the motion where it is, without `done`.
    virtual void stop() = 0;
    virtual bool isRunning() const = 0;
};

} // namespace zelvix
