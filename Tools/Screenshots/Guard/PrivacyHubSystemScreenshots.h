#pragma once

namespace zelvix {

class ScreenshotRun;

/// Adds the Guard privacy hub's system sections to a screenshot run, in every language of the
/// run, over sample controllers (`PrivacyHubSampleController`; nothing is audited or changed):
/// each of the ransomware, download quarantine, extensions, sudoers, profiles and dylib
/// sections with sample findings ("guard-hub-ransomware", …, "guard-hub-dylib"; the sudoers
/// section also failing through privileged helpers alone, "guard-hub-sudoers-helpers"), after
/// audits that found nothing ("guard-hub-clean-…") and before any audit ended
/// ("guard-hub-empty-…"). Main thread.
class PrivacyHubSystemScreenshots
{
public:
    static void add(ScreenshotRun& run);
};

} // namespace zelvix
