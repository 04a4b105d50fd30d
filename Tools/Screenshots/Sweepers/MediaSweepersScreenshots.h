#pragma once

namespace zelvix {

class ScreenshotRun;

/// Adds the messenger caches and sound libraries tabs to a screenshot run, in every language
/// of the run, over a made-up home and system root of sparse files: each tab's list
/// ("messengers-list", "sound-libraries-list"), its confirmations ("messengers-confirm",
/// "sound-libraries-confirm", "sound-libraries-bulk-confirm"), a dismissed administrator
/// prompt ("sound-libraries-error") and the empty states ("messengers-empty",
/// "sound-libraries-empty"). Nothing of the user's is read or moved. Main thread.
class MediaSweepersScreenshots
{
public:
    static void add(ScreenshotRun& run);
};

} // namespace zelvix
