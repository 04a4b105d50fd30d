#include "AppManagementRegistration.h"

#include "AppUninstallerScreenModel.h"
#include "StartupItemsScreenModel.h"

#include <QQmlEngine>

namespace zelvix {

void registerAppManagementTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qmlRegisterType<AppUninstallerScreenModel>("Zelvix", 1, 0, "AppUninstallerScreenModel");
    qmlRegisterType<StartupItemsScreenModel>("Zelvix", 1, 0, "StartupItemsScreenModel");
}

} // namespace zelvix
