#pragma once

#include <QString>

#include <functional>

class QQuickView;

namespace zelvix {

/// Shows the network doctor in the window's tools tab over a sample diagnosis (a Wi-Fi link,
/// four resolvers that answered and one that did not) and saves it, in English and in Polish:
/// the report with a repair's confirmation, then scrolled to the repairs with a failed one.
/// The sample comes from a stand-in doctor, so nothing is measured; before it, in English, the
/// section is saved once as this machine's own diagnosis shows it (which pings only loopback
/// addresses under the screenshot run's ZELVIX_NETWORK_LOOPBACK_ONLY). Used by scripts/screenshot
/// only. Main thread; returns at once, puts the language and the tools tab back and calls
/// `done` when every image is saved.
class NetworkDoctorScreenshots
{
public:
    static void save(QQuickView* window, const QString& directory, std::function<void()> done);
};

} // namespace zelvix
