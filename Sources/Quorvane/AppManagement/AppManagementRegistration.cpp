#include "AppManagementRegistration.h"

#include "AppLanguagePrunerScreenModel.h"
#include "ExtensionsManagerScreenModel.h"

#include <QQmlEngine>

namespace zelvix {

void registerAppManagementTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qmlRegisterType<AppLanguagePrunerScreenModel>("Zelvix", 1, 0, "AppLanguagePrunerScreenModel");
    qmlRegisterType<ExtensionsManagerScreenModel>("Zelvix", 1, 0, "ExtensionsManagerScreenModel");
}

} // namespace zelvix
