#include "QmlRegistration.h"

#include <QtGlobal>

namespace zelvix {

namespace {

void (*installedRegistration)() = nullptr;

} // namespace

void setQmlTypeRegistration(void (*registration)())
{
    installedRegistration = registration;
}

void registerQmlTypes()
{
    static bool registered = false;
    if (registered)
        return;
    // A program that shows a screen without the application library would load QML whose
    // types are missing: say so here rather than at the first unknown type.
    if (installedRegistration == nullptr)
        qFatal("registerQmlTypes: no QML type registration installed (link QuorvaneAppCore)");
    registered = true;
    installedRegistration();
}

} // namespace zelvix
