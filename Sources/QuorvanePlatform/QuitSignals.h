#pragma once

#include <functional>

namespace zelvix::platform {

/// Turns the requests to end the process (SIGTERM, SIGINT) into a call on the main event
/// loop, so the process ends by its own orderly way out (scratch files removed, work
/// cancelled) instead of being cut off. The signals are reset for child programs as usual.
/// Main thread only, after the application object exists.
class QuitSignals
{
public:
    /// From now on each such signal calls `onQuit` once it reaches the event loop. A later
    /// call replaces the earlier `onQuit`.
    static void install(std::function<void()> onQuit);
};

} // namespace zelvix::platform
