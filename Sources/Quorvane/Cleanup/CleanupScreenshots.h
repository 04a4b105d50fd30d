#pragma once

class QQuickView;

namespace zelvix {

class ScreenshotRun;

/// Adds the window with the junk estimate in its bottom bar to a screenshot run, once the first
/// junk scan of this machine has ended, in every language asked for ("junk-estimate-<lang>.png"),
/// for a person to look at. Main thread.
class CleanupScreenshots
{
public:
    static void add(ScreenshotRun& run, QQuickView* window);
};

} // namespace zelvix
