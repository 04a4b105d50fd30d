#pragma once

namespace zelvix {

class ScreenshotRun;

/// Adds the large-file finder to a screenshot run, in every language of the run, over sample
/// files (nothing is read or moved): before a scan ("large-files-start"), the results with the
/// three bars and a selection ("large-files-results"), the move's confirmation
/// ("large-files-confirm") and the empty view with the freed banner ("large-files-freed").
class LargeFileFinderScreenshots
{
public:
    static void add(ScreenshotRun& run);
};

} // namespace zelvix
