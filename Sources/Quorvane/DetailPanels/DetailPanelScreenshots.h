#pragma once

#include <QString>

#include <functional>

class QQuickView;

namespace zelvix {

/// Saves the detail flyout beside the menu-bar window and the dashboard's fan card as PNGs in
/// a folder, in English and Polish, for a person to look at: `dashboard-fans-<lang>.png` (the
/// fan card over sample readings, scrolled into view), `detail-flyout-battery-<lang>.png` (the
/// battery page over a sample laptop record) and `detail-flyout-placeholder-<lang>.png` (the
/// processor page, which comes later). A flyout image shows both windows as they stand on the
/// screen. Used by scripts/screenshot only. Main thread; returns at once, leaves the window on
/// the dashboard with the flyout closed, and calls `done` when every image is saved.
class DetailPanelScreenshots
{
public:
    static void save(QQuickView* window, const QString& directory, std::function<void()> done);
};

} // namespace zelvix
