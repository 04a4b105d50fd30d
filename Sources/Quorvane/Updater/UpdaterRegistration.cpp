#include "UpdaterRegistration.h"

#include "UpdateBannerModel.h"

#include <QQmlEngine>

namespace zelvix {

void registerUpdaterTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    qmlRegisterType<UpdateBannerModel>("Zelvix.Updater", 1, 0, "UpdateBannerModel");
}

} // namespace zelvix
