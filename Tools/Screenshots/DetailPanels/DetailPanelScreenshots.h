#pragma once

class QQuickView;

namespace zelvix {

class ScreenshotRun;

/// Adds the detail flyout beside the menu-bar window and the dashboard's fan card to a
/// screenshot run, in every language of the run, for a person to look at: `dashboard-fans`
/// (the fan card over sample readings, scrolled into view), `detail-flyout-battery` (the
/// battery page over a sample laptop record), `detail-flyout-cpu` and `detail-flyout-memory` (the
/// processor and memory pages over the live dashboard state), the processor page's table
/// (`detail-flyout-cpu-processes`, `-background` with that pill chosen, `-search` with a search
/// typed, `-hung` over a stopped child with the issues pill chosen) and the inspector of its
/// first process and of the child (`process-inspector`, `process-inspector-hung`). A flyout
/// image shows both windows as they stand on the screen.
/// Main thread; the run leaves the window on the dashboard, in its place, with the flyout closed.
class DetailPanelScreenshots
{
public:
    static void add(ScreenshotRun& run, QQuickView* window);
};

} // namespace zelvix
