#pragma once

class QQuickView;

namespace zelvix {

class ScreenshotRun;

/// Adds the window with the junk estimate in its bottom bar to a screenshot run, once the first
/// junk scan of this machine has ended, in every language asked for ("junk-estimate-<lang>.png"),
/// then the cleanup hub over sample data (nothing of the user's is deleted): the results with an
/// open category, the delete confirmation, space hogs with a confirming zone and the empty view
/// ("cleanup-hub-*-<lang>.png"); the window ends on the dashboard. Main thread.
class CleanupScreenshots
{
public:
    static void add(ScreenshotRun& run, QQuickView* window);
};

} // namespace zelvix
