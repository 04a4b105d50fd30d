#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace zelvix::platform {

/// Sends a top-level window the window manager's ping (`_NET_WM_PING`), which the window's
/// application answers from its own main loop: a window whose loop is stuck stays silent,
/// which is how the desktop's own "not responding" check tells a hung application. `ping`
/// needs a thread with an event loop (the main thread); `answersWithin` blocks and suits
/// workers.
class WindowPinger
{
public:
    virtual ~WindowPinger() = default;
    /// `answered` runs exactly once when the application answers or the ping cannot be
    /// delivered (no display, no such window), and never while the application stays silent.
    virtual void ping(std::uint32_t window, std::function<void()> answered) = 0;
    /// Blocks until the application answers or the ping cannot be delivered (true), or
    /// `timeout` passes in silence (false).
    virtual bool answersWithin(std::uint32_t window, std::chrono::milliseconds timeout) = 0;
};

} // namespace zelvix::platform
