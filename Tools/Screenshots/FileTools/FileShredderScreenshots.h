#pragma once

namespace zelvix {

class ScreenshotRun;

/// Adds the shredder screen to a screenshot run, in every language of the run: empty
/// ("shredder-empty"), with a queue and its confirmation ("shredder-queued") and after a batch
/// with one failure, both banners ("shredder-banners"). The items are made in a temporary
/// folder of the run's own and destroyed there. Main thread.
class FileShredderScreenshots
{
public:
    static void add(ScreenshotRun& run);
};

} // namespace zelvix
