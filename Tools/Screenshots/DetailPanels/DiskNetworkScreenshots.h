#pragma once

class QQuickView;

namespace zelvix {

class ScreenshotRun;

/// Adds the disk and network pages of the detail flyout to a screenshot run, in every language
/// of the run: `detail-flyout-disk-scanning` (the first category scan still running) and
/// `detail-flyout-disk` (after it, with a SMART verdict, snapshots and disk activity), both
/// over sample figures; `detail-flyout-network` (this machine, loopback ping) and
/// `detail-flyout-network-result` with `-ports` (a sample quality result and forty sockets,
/// scrolled to the list). Main thread; the run leaves the flyout closed.
class DiskNetworkScreenshots
{
public:
    static void add(ScreenshotRun& run, QQuickView* window);
};

} // namespace zelvix
