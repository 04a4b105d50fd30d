#include "SweepersRegistration.h"

#include "DevProjectsSweeperScreenModel.h"
#include "PrivacyCleanerScreenModel.h"
#include "PrivacyScanner.h"
#include "SpotlightIndexDoctorScreenModel.h"
#include "StorageLensScreenModel.h"
#include "SystemCachesCleanerScreenModel.h"

#include <QQmlEngine>

namespace zelvix {

PrivacyScanner* SweepersServices::privacyScanner() const
{
    auto* scanner = &PrivacyScanner::shared();
    QQmlEngine::setObjectOwnership(scanner, QQmlEngine::CppOwnership);
    return scanner;
}

void registerSweepersTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    const char* uri = "Zelvix";
    qmlRegisterType<SystemCachesCleanerScreenModel>(uri, 1, 0, "SystemCachesCleanerScreenModel");
    qmlRegisterType<SpotlightIndexDoctorScreenModel>(uri, 1, 0, "SpotlightIndexDoctorScreenModel");
    qmlRegisterUncreatableType<PrivacyScanner>(
        uri, 1, 0, "PrivacyScanner", QStringLiteral("The privacy scanner is made by the application"));
    qmlRegisterType<PrivacyCleanerScreenModel>(uri, 1, 0, "PrivacyCleanerScreenModel");
    // The developer-project sweeper and the storage lens, each over its shared engine.
    qmlRegisterType<DevProjectsSweeperScreenModel>(uri, 1, 0, "DevProjectsSweeperScreenModel");
    qmlRegisterType<StorageLensScreenModel>(uri, 1, 0, "StorageLensScreenModel");
    qmlRegisterSingletonType<SweepersServices>(
        uri, 1, 0, "Sweepers", [](QQmlEngine*, QJSEngine*) -> QObject* { return new SweepersServices; });
}

} // namespace zelvix
