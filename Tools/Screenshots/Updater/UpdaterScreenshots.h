#pragma once

namespace zelvix {

class ScreenshotRun;

/// Adds the update card to a screenshot run in three states (the offer, a download under way
/// and a failed verification), each on its own over a checker that contacts nothing. Main
/// thread.
class UpdaterScreenshots
{
public:
    static void add(ScreenshotRun& run);
};

} // namespace zelvix
