#pragma once

class QQuickView;

namespace zelvix {

class ScreenshotRun;

/// The Guard tab's captures (`guard-*`), per language, in the menu-bar window over a stand-in
/// controller holding a sample scan: the live alerts over the overview, the overview's
/// shields, the scanner running and finished with a baseline comparison, the findings flat,
/// grouped and with a card open, and a threat graph. Leaves the window on the dashboard.
namespace GuardScreenshots {
void add(ScreenshotRun& run, QQuickView* window);
}

} // namespace zelvix
