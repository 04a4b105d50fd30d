#include "QmlRegistration.h"

#include "ClipboardRegistration.h"
#include "KeepAwakeManager.h"
#include "MenuBarStatsMonitor.h"
#include "Settings.h"
#include "Texts.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace zelvix {

void registerQmlTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    auto* texts = new Texts(Settings::shared(), QCoreApplication::instance());
    qmlRegisterSingletonInstance("Zelvix", 1, 0, "Texts", texts);
    qmlRegisterSingletonInstance("Zelvix", 1, 0, "Settings", &Settings::shared());
    qmlRegisterSingletonInstance("Zelvix", 1, 0, "MenuBarStatsMonitor", &MenuBarStatsMonitor::shared());
    qmlRegisterSingletonInstance("Zelvix", 1, 0, "KeepAwakeManager", &KeepAwakeManager::shared());
    registerClipboardTypes();
}

} // namespace zelvix
