/*
 * Hands the card models and the `Sweepers` singleton to QML under one module name, and lends QML
 * the shared scanner without giving it away.
 */
#include "SweepersRegistration.h"

#include "PrivacyScanner.h"
#include "SpotlightIndexDoctorScreenModel.h"
#include "SystemCachesCleanerScreenModel.h"

#include <QQmlEngine>

namespace zelvix {

PrivacyScanner* SweepersServices::privacyScanner() const
{
    auto* scanner = &PrivacyScanner::shared();
    // Explicit C++ ownership keeps QML's garbage collector from deleting the shared scanner.
    QQmlEngine::setObjectOwnership(scanner, QQmlEngine::CppOwnership);
    return scanner;
}

void registerSweepersTypes()
{
    // A plain flag without a lock, so calls must stay on one thread.
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    const char* uri = "Zelvix";
    qmlRegisterType<SystemCachesCleanerScreenModel>(uri, 1, 0, "SystemCachesCleanerScreenModel");
    qmlRegisterType<SpotlightIndexDoctorScreenModel>(uri, 1, 0, "SpotlightIndexDoctorScreenModel");
    qmlRegisterSingletonType<SweepersServices>(
        uri, 1, 0, "Sweepers", [](QQmlEngine*, QJSEngine*) -> QObject* { return new SweepersServices; });
}

} // namespace zelvix
