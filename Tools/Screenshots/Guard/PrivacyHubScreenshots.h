#pragma once

namespace zelvix {

class ScreenshotRun;

/// Adds the Guard privacy hub to a screenshot run, in every language of the run, over a sample
/// controller (`PrivacyHubSampleController`; nothing is audited or changed): the privacy group
/// on the hardware section ("guard-hub-privacy"), the quick menu ("guard-hub-menu"), the
/// network and system groups ("guard-hub-network", "guard-hub-system"), the modules overview
/// ("guard-hub-overview"), the permissions, extensions and volumes sections with sample
/// findings ("guard-hub-permissions", "guard-hub-extensions", "guard-hub-volumes"), the DNS
/// section, the connections (also with a card and the add row open) and the process tree (also
/// with a card open) ("guard-hub-dns", "guard-hub-connections[-open]",
/// "guard-hub-processes[-open]"), and the permissions, extensions, volumes, DNS and process
/// sections before any audit ended ("guard-hub-empty-…"), then the system sections
/// (`PrivacyHubSystemScreenshots`). Main thread.
class PrivacyHubScreenshots
{
public:
    static void add(ScreenshotRun& run);
};

} // namespace zelvix
