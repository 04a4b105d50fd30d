#include "FileToolsServices.h"

#include <QQmlEngine>

namespace zelvix {

FileShredder* FileToolsServices::shredder() const
{
    auto* shredder = &FileShredder::shared();
    QQmlEngine::setObjectOwnership(shredder, QQmlEngine::CppOwnership);
    return shredder;
}

} // namespace zelvix
