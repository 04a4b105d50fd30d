#pragma once

namespace zelvix {

class ScreenshotRun;

/// Adds the similar-photos finder to a screenshot run, in every language of the run: two
/// series over pictures written for the run, one of them damaged ("similar-photos-results"),
/// the move's confirmation ("similar-photos-confirm") and the empty state
/// ("similar-photos-empty"). Nothing is moved.
class SimilarPhotosScreenshots
{
public:
    static void add(ScreenshotRun& run);
};

} // namespace zelvix
