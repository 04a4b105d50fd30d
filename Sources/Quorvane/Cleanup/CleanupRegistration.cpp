#include "CleanupRegistration.h"

#include "DiskHogInspector.h"
#include "DiskScanModel.h"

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
    qmlRegisterUncreatableType<DiskHogInspector>("Zelvix", 1, 0, "DiskHogInspector",
                                                 QStringLiteral("The application owns the space-hog inspector."));
}

} // namespace zelvix
