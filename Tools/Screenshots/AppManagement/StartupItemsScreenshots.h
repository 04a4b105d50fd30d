#pragma once

namespace zelvix {

class ScreenshotRun;

/// Adds the startup items screen to a screenshot run, in every language of the run, over
/// sample services: the login items ("startup-login-items"), the Automation prompt
/// ("startup-login-prompt") and the launchd services with one orphaned, one running and one
/// idle ("startup-agents"). Nothing is changed on the machine. Main thread.
class StartupItemsScreenshots
{
public:
    static void add(ScreenshotRun& run);
};

} // namespace zelvix
