#pragma once

#include <functional>

namespace zelvix {

/// The clipboard strip's one pending close: a single-shot timer that a new `start`
/// replaces. Main thread only.
class ClipboardPanelTimer
{
public:
    virtual ~ClipboardPanelTimer() = default;
    /// Forgets any pending action and runs `action` once after `seconds`.
    virtual void start(double seconds, std::function<void()> action) = 0;
    /// Forgets the pending action, if any.
    virtual void cancel() = 0;
    virtual bool isActive() const = 0;
};

} // namespace zelvix
