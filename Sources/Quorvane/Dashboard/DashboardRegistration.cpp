/*
 * Registers the view model's type with QML; call it before loading QML that imports the module.
 */
#include "DashboardRegistration.h"

#include "DashboardViewModel.h"

#include <QQmlEngine>

namespace zelvix {

void registerDashboardTypes()
{
    qmlRegisterUncreatableType<DashboardViewModel>(
        "Zelvix", 1, 0, "DashboardViewModel",
        QStringLiteral("The dashboard state is created once by the application and handed to the window."));
}

} // namespace zelvix
