#pragma once

namespace zelvix {

class ScreenshotRun;

/// Adds the duplicate finder to a screenshot run, in every language of the run, over sample
/// groups (nothing is read or moved): before a scan ("duplicates-start"), while scanning
/// ("duplicates-scanning"), the results with the category bar ("duplicates-results"), the
/// removal's confirmation ("duplicates-confirm") and the empty state with the freed amount
/// ("duplicates-freed"). Main thread.
class DuplicateFinderScreenshots
{
public:
    static void add(ScreenshotRun& run);
};

} // namespace zelvix
