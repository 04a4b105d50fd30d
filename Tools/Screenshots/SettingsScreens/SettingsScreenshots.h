#pragma once

namespace zelvix {

class ScreenshotRun;

/// Adds the settings, welcome and onboarding screens to a screenshot run, each rendered on
/// its own in every language asked for (the settings screen whole and one image per panel),
/// for a person to look at. Main thread.
class SettingsScreenshots
{
public:
    static void add(ScreenshotRun& run);
    /// The welcome screen alone, choosing and customizing: the live pass's first-run screens.
    static void addWelcome(ScreenshotRun& run);
};

} // namespace zelvix
