#include "SettingsForeign.h"

#include <QQmlEngine>

namespace zelvix {

Settings* SettingsForeign::create(QQmlEngine*, QJSEngine*)
{
    Settings* object = &Settings::shared();
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    return object;
}

} // namespace zelvix
