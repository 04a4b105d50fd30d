#include "SweepersRegistration.h"

#include "SpotlightIndexDoctorScreenModel.h"
#include "SystemCachesCleanerScreenModel.h"
#include "TimeMachineExclusionScreenModel.h"

#include <QQmlEngine>

namespace zelvix {

void registerSweepersTypes()
{
    const char* uri = "Zelvix";
    qmlRegisterType<SystemCachesCleanerScreenModel>(uri, 1, 0, "SystemCachesCleanerScreenModel");
    qmlRegisterType<SpotlightIndexDoctorScreenModel>(uri, 1, 0, "SpotlightIndexDoctorScreenModel");
    qmlRegisterType<TimeMachineExclusionScreenModel>(uri, 1, 0, "TimeMachineExclusionScreenModel");
}

} // namespace zelvix
