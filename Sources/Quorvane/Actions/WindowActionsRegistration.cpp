/*
 * Makes the C++ types behind the window's action parts known to QML under one module name and
 * version. Presenters are created by a factory, the low-disk monitor is handed out as an existing
 * object, and the remaining types are instantiated by QML itself.
 */
#include "WindowActionsRegistration.h"

#include "ActionsPresenter.h"
#include "BatteryHealthScreenModel.h"
#include "CommandPaletteState.h"
#include "KeepAwakeControlState.h"
#include "SmartDiskNotificationMonitor.h"
#include "ToolsPresenter.h"
#include "TrashMeasurement.h"

#include <QQmlEngine>

namespace zelvix {

void registerWindowActionsTypes()
{
    // Later calls return early, so the same types are not registered twice in one process.
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    const char* uri = "Zelvix";
    // Stateless presenters: one per engine.
    qmlRegisterSingletonType<ToolsPresenter>(
        uri, 1, 0, "ToolsPresenter", [](QQmlEngine*, QJSEngine*) -> QObject* { return new ToolsPresenter; });
    qmlRegisterSingletonType<ActionsPresenter>(
        uri, 1, 0, "ActionsPresenter",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new ActionsPresenter; });
    // The low-disk monitor is one per process, shared by every engine and never owned by one.
    qmlRegisterSingletonType<SmartDiskNotificationMonitor>(
        uri, 1, 0, "SmartDiskNotificationMonitor", [](QQmlEngine*, QJSEngine*) -> QObject* {
            auto* monitor = &SmartDiskNotificationMonitor::shared();
            // An engine takes ownership of the singleton a factory returns; without this line, the
            // first engine to go would delete the monitor while others still use it.
            QQmlEngine::setObjectOwnership(monitor, QQmlEngine::CppOwnership);
            return monitor;
        });
    qmlRegisterType<CommandPaletteState>(uri, 1, 0, "CommandPaletteState");
    qmlRegisterType<KeepAwakeControlState>(uri, 1, 0, "KeepAwakeControlState");
    qmlRegisterType<BatteryHealthScreenModel>(uri, 1, 0, "BatteryHealthScreenModel");
    qmlRegisterType<TrashMeasurement>(uri, 1, 0, "TrashMeasurement");
}

} // namespace zelvix
