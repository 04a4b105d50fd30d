#include "AppManagementRegistration.h"

#include "AppUninstallerScreenModel.h"

#include <QQmlEngine>

namespace zelvix {

void registerAppManagementTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qmlRegisterType<AppUninstallerScreenModel>("Zelvix", 1, 0, "AppUninstallerScreenModel");
}

} // namespace zelvix
