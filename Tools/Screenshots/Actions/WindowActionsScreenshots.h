#pragma once

class QQuickView;

namespace zelvix {

class ScreenshotRun;

/// Adds the window's action parts to a screenshot run, for a person to look at: the tools
/// tab and the battery-health screen with the host's record in every language; the command
/// palette open on a search, the battery-health screen with a sample laptop record and the
/// hung-applications banner over a real process that stopped answering (a child stopped by
/// the run) and the confirmations before the Trash is emptied and Docker pruned as heavy
/// states. Main thread; the run leaves the window on the dashboard.
class WindowActionsScreenshots
{
public:
    static void add(ScreenshotRun& run, QQuickView* window);
};

} // namespace zelvix
