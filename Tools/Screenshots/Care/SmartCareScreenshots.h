#pragma once

namespace zelvix {

class ScreenshotRun;

/// Adds the smart care card to a screenshot run, in every language of the run, at the
/// dashboard's width: before a scan (`smart-care-idle`), scanning, after a scan with the
/// breakdown open (`smart-care-ready`), the question before a run, a run at its Trash step
/// (`smart-care-executing`) and its result (`smart-care-completed`). The card runs over sample
/// neighbours, so nothing on this machine is measured, deleted, closed or sounded.
class SmartCareScreenshots
{
public:
    static void add(ScreenshotRun& run);
};

} // namespace zelvix
