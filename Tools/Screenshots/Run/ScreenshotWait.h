#pragma once

#include <functional>

namespace zelvix::ScreenshotWait {

/// Calls `then` once `condition` holds, asking now and then every 50 ms on the main thread's
/// event loop, so a capture can wait for a sample screen's state.
void until(std::function<bool()> condition, std::function<void()> then);

} // namespace zelvix::ScreenshotWait
