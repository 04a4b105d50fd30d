#pragma once

namespace zelvix {

class ScreenshotRun;

/// Adds the developer-project sweeper and the storage lens to a screenshot run, in every
/// language of the run, over made-up homes of sparse files: the sweeper's list
/// ("dev-sweeper-list"), its confirmation ("dev-sweeper-confirm"), the empty state after a
/// prune with its banner ("dev-sweeper-pruned"); the lens's overview ("storage-lens-overview"),
/// a drill-down two folders deep ("storage-lens-drilldown"), its Trash confirmation
/// ("storage-lens-confirm") and the empty state ("storage-lens-empty"). Nothing of the user's
/// is read or moved. Main thread.
class DevLensScreenshots
{
public:
    static void add(ScreenshotRun& run);
};

} // namespace zelvix
