#include "GuardScreenRegistration.h"

#include "DialogPathPicker.h"
#include "GuardClipboard.h"
#include "GuardPresenters.h"

#include <QQmlEngine>

namespace zelvix {

void registerGuardScreenTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qmlRegisterSingletonType<GuardPresenters>(
        "Zelvix", 1, 0, "GuardPresenters",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new GuardPresenters; });
    qmlRegisterSingletonType<DialogPathPicker>(
        "Zelvix", 1, 0, "DialogPathPicker", [](QQmlEngine*, QJSEngine*) -> QObject* {
            DialogPathPicker* picker = &DialogPathPicker::shared();
            QQmlEngine::setObjectOwnership(picker, QQmlEngine::CppOwnership);
            return picker;
        });
    qmlRegisterType<GuardClipboard>("Zelvix", 1, 0, "GuardClipboard");
}

} // namespace zelvix
