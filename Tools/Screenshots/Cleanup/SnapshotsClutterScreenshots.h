#pragma once

namespace zelvix {

class ScreenshotRun;

/// Adds the local snapshots and desktop clutter tabs to a screenshot run, in every language of
/// the run: no snapshots ("snapshots-empty"), snapshots read from captured tool output
/// ("snapshots-list"), a failed deletion ("snapshots-error"), the clutter of a made-up Desktop
/// and Downloads ("clutter-list") and its trash question ("clutter-confirm"). Nothing of the
/// user's is read or moved. Main thread.
class SnapshotsClutterScreenshots
{
public:
    static void add(ScreenshotRun& run);
};

} // namespace zelvix
