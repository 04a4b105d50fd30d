#pragma once

namespace zelvix {

class ScreenshotRun;

/// Adds the privacy cleaner to a screenshot run, in every language of the run: scanning
/// ("privacy-scanning"), a list of traces as a browsing machine has them ("privacy-list"), the
/// confirmation before a clean ("privacy-confirmation") and a clean machine ("privacy-empty").
/// The lists are samples; nothing is read or removed. Main thread.
class PrivacyCleanerScreenshots
{
public:
    static void add(ScreenshotRun& run);
};

} // namespace zelvix
