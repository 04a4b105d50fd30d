#pragma once

class QQuickView;

namespace zelvix {

class ScreenshotRun;

/// Adds the tools tab's sweeper cards to a screenshot run, in every language of the run:
/// the Spotlight index doctor as this machine answers it (`sweeper-spotlight`, and after a
/// re-index `sweeper-spotlight-rebuild`), the Time Machine exclusions of this home
/// (`sweeper-timemachine`, and after a toggle `sweeper-timemachine-toggle`), and the system
/// caches card after a refresh (`sweeper-cache`). The refresh runs this machine's font cache
/// tool for real, on a private home holding two old crash reports and a thumbnail cache, so
/// nothing of the user's is touched. Main thread; the run leaves the window on the dashboard.
class SweepersScreenshots
{
public:
    static void add(ScreenshotRun& run, QQuickView* window);
};

} // namespace zelvix
