#include "GuardVaultAndSettingsRegistration.h"

#include "GuardScreenPresenters.h"
#include "GuardSettingsModel.h"

#include <QQmlEngine>

namespace zelvix {

void registerGuardVaultAndSettingsTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qmlRegisterSingletonType<GuardScreenPresenters>(
        "Zelvix", 1, 0, "GuardScreenPresenters",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new GuardScreenPresenters; });
    qmlRegisterUncreatableType<GuardSettingsModel>("Zelvix", 1, 0, "GuardSettingsModel",
                                                   QStringLiteral("made by GuardScreenPresenters"));
}

} // namespace zelvix
