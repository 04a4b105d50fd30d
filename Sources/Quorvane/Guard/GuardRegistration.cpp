#include "GuardRegistration.h"

#include "GuardViewModel.h"

#include <QQmlEngine>

namespace zelvix {

void registerGuardTypes()
{
    qmlRegisterSingletonType<GuardViewModel>(
        "Zelvix", 1, 0, "GuardViewModel", [](QQmlEngine*, QJSEngine*) -> QObject* {
            GuardViewModel* controller = &GuardViewModel::shared();
            QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
            return controller;
        });
}

} // namespace zelvix
