#include "FileToolsRegistration.h"

#include "FileShredder.h"
#include "FileShredderScreenModel.h"

#include <QQmlEngine>

namespace zelvix {

FileShredder* FileToolsServices::shredder() const
{
    auto* shredder = &FileShredder::shared();
    QQmlEngine::setObjectOwnership(shredder, QQmlEngine::CppOwnership);
    return shredder;
}

void registerFileToolsTypes()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;

    const char* uri = "Zelvix";
    qmlRegisterUncreatableType<FileShredder>(uri, 1, 0, "FileShredder",
                                             QStringLiteral("The shredder is made by the application"));
    qmlRegisterType<FileShredderScreenModel>(uri, 1, 0, "FileShredderScreenModel");
    qmlRegisterSingletonType<FileToolsServices>(
        uri, 1, 0, "FileTools", [](QQmlEngine*, QJSEngine*) -> QObject* { return new FileToolsServices; });
}

} // namespace zelvix
