#pragma once

class QQuickView;

namespace zelvix {

class ScreenshotRun;

/// Adds the network doctor to a screenshot run, in every language of the run: shown in the
/// window's tools tab over a sample diagnosis (a Wi-Fi link, four resolvers that answered and
/// one that did not), the report with a repair's confirmation (`network-doctor`), then scrolled
/// to the repairs with a failed one (`network-doctor-repairs`). The sample comes from a
/// stand-in doctor, so nothing is measured; in the first language the section is also saved
/// once as this machine's own diagnosis shows it (`network-doctor-live`, which pings only
/// loopback addresses under the screenshot run's ZELVIX_NETWORK_LOOPBACK_ONLY). Main thread;
/// the run leaves the window on the dashboard.
class NetworkDoctorScreenshots
{
public:
    static void add(ScreenshotRun& run, QQuickView* window);
};

} // namespace zelvix
