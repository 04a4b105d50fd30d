#include "SmartCareRegistration.h"

#include "SmartCareCardModel.h"

#include <QQmlEngine>

namespace zelvix {

void registerSmartCareTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qmlRegisterType<SmartCareCardModel>("Zelvix", 1, 0, "SmartCareCardModel");
}

} // namespace zelvix
