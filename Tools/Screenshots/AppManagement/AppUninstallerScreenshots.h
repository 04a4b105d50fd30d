#pragma once

namespace zelvix {

class ScreenshotRun;

/// Adds the uninstaller to a screenshot run, in every language of the run, over a sample tree
/// of bundles and Library data written to a temporary folder: the installed list
/// ("uninstaller-list"), an application's detail ("uninstaller-detail") and the orphaned data
/// with some of it ticked ("uninstaller-orphaned"). Nothing is quit or moved. Main thread.
class AppUninstallerScreenshots
{
public:
    static void add(ScreenshotRun& run);
};

} // namespace zelvix
