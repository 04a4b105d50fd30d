#include "SweepersRegistration.h"

#include "MessengersCacheScreenModel.h"
#include "PrivacyScanner.h"
#include "SoundLibraryScreenModel.h"
#include "SpotlightIndexDoctorScreenModel.h"
#include "SystemCachesCleanerScreenModel.h"
#include "TimeMachineExclusionScreenModel.h"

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
    qmlRegisterType<TimeMachineExclusionScreenModel>(uri, 1, 0, "TimeMachineExclusionScreenModel");
    // The cleanup hub's messenger caches and sound libraries tabs, one state per screen.
    qmlRegisterType<MessengersCacheScreenModel>(uri, 1, 0, "MessengersCacheScreenModel");
    qmlRegisterType<SoundLibraryScreenModel>(uri, 1, 0, "SoundLibraryScreenModel");
    qmlRegisterSingletonType<SweepersServices>(
        uri, 1, 0, "Sweepers", [](QQmlEngine*, QJSEngine*) -> QObject* { return new SweepersServices; });
}

} // namespace zelvix
