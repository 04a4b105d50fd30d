/*
 * Makes the window's two types known to QML once per process: a function-local flag turns repeated
 * calls into no-ops, and a lambda creates the singleton.
 */
#include "WindowRegistration.h"

#include "DashboardPresenters.h"
#include "MenuBarView.h"

#include <QQmlEngine>

namespace zelvix {

void registerWindowTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qmlRegisterType<MenuBarView>("Zelvix", 1, 0, "MenuBarView");
    qmlRegisterSingletonType<DashboardPresenters>(
        "Zelvix", 1, 0, "DashboardPresenters",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new DashboardPresenters; });
}

} // namespace zelvix
