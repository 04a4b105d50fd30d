/*
 * Publishes the C++ types to QML under one module URI, version 1.0. It has to run before an engine
 * loads QML that imports the module, since the names must be registered by then. Each singleton
 * comes from a factory that an engine calls when it first needs the object; the engine then owns
 * it, so the factories return objects without a parent.
 */
#include "DesignSystemRegistration.h"

#include "DashboardPalette.h"
#include "DesignGeometry.h"
#include "LiquidGlass.h"
#include "LiquidGlassTypography.h"
#include "PellumoPromoSlotState.h"
#include "SoftShadowPainter.h"
#include "SymbolIcon.h"
#include "SystemColors.h"

#include <QQmlEngine>

namespace zelvix {

void registerDesignSystemTypes()
{
    // Keeps its value between calls, so a later call returns before registering the same names
    // again.
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    // One instance per engine: the tokens hold no state, and an instance singleton could serve
    // only one engine while every window of the app has its own.
    const char* uri = "Zelvix.DesignSystem";
    qmlRegisterSingletonType<DashboardPalette>(
        uri, 1, 0, "DashboardPalette",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new DashboardPalette; });
    qmlRegisterSingletonType<LiquidGlass>(
        uri, 1, 0, "LiquidGlass", [](QQmlEngine*, QJSEngine*) -> QObject* { return new LiquidGlass; });
    qmlRegisterSingletonType<LiquidGlassTypography>(
        uri, 1, 0, "LiquidGlassTypography",
        [](QQmlEngine*, QJSEngine*) -> QObject* { return new LiquidGlassTypography; });
    qmlRegisterSingletonType<SystemColors>(
        uri, 1, 0, "SystemColors", [](QQmlEngine*, QJSEngine*) -> QObject* { return new SystemColors; });
    qmlRegisterSingletonType<DesignGeometry>(
        uri, 1, 0, "DesignGeometry", [](QQmlEngine*, QJSEngine*) -> QObject* { return new DesignGeometry; });
    // These are ordinary types: each use in QML creates an object of its own.
    qmlRegisterType<SoftShadowPainter>(uri, 1, 0, "SoftShadowPainter");
    qmlRegisterType<SymbolIcon>(uri, 1, 0, "SymbolIcon");
    qmlRegisterType<PellumoPromoSlotState>(uri, 1, 0, "PellumoPromoSlotState");
}

} // namespace zelvix
