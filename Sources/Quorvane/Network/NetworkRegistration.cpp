#include "NetworkRegistration.h"

#include "NetworkDoctorScreenModel.h"

#include <QQmlEngine>

namespace zelvix {

void registerNetworkTypes()
{
    qmlRegisterType<NetworkDoctorScreenModel>("Zelvix", 1, 0, "NetworkDoctorScreenModel");
}

} // namespace zelvix
