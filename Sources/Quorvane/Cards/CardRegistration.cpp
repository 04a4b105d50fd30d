/*
 * Registers the cards' types with QML under version 1.0 of the module, at most once per process
 * however often it is called.
 */
#include "CardRegistration.h"

#include "CardPresenters.h"
#include "NetworkSectionState.h"

#include <QQmlEngine>

namespace zelvix {

void registerCardTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    // The engine that asks for the singleton owns the object returned here.
    qmlRegisterSingletonType<CardPresenters>(
        "Zelvix", 1, 0, "CardPresenters", [](QQmlEngine*, QJSEngine*) -> QObject* { return new CardPresenters; });
    qmlRegisterType<NetworkSectionState>("Zelvix", 1, 0, "NetworkSectionState");
}

} // namespace zelvix
