#include "CleanupRegistration.h"

#include "APFSSnapshotsScreenModel.h"
#include "CleanupHubTabs.h"
#include "CleanupPresenter.h"
#include "DesktopClutterScreenModel.h"
#include "DiskHogInspector.h"
#include "DiskScanModel.h"
#include "DiskScanViewState.h"

#include <QQmlEngine>

namespace zelvix {

void registerCleanupTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qmlRegisterUncreatableType<DiskScanModel>("Zelvix", 1, 0, "DiskScanModel",
                                              QStringLiteral("The application owns the junk scan."));
    qmlRegisterUncreatableType<DiskHogInspector>(
        "Zelvix", 1, 0, "DiskHogInspector", QStringLiteral("The application owns the space-hog inspector."));
    qmlRegisterUncreatableMetaObject(CleanupHub::staticMetaObject, "Zelvix", 1, 0, "CleanupHub",
                                     QStringLiteral("Only the hub's enumerations."));
    qmlRegisterType<DiskScanViewState>("Zelvix", 1, 0, "DiskScanViewState");
    // The local snapshots and desktop clutter tabs' state, one per screen.
    qmlRegisterType<APFSSnapshotsScreenModel>("Zelvix", 1, 0, "APFSSnapshotsScreenModel");
    qmlRegisterType<DesktopClutterScreenModel>("Zelvix", 1, 0, "DesktopClutterScreenModel");
    // Stateless: one per engine.
    qmlRegisterSingletonType<CleanupPresenter>(
        "Zelvix", 1, 0, "CleanupPresenter",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new CleanupPresenter; });
}

} // namespace zelvix
