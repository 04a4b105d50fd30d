#include "PackageFolders.h"

#include <QSet>

namespace zelvix::platform::PackageFolders {

QString pathExtension(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == name.size() - 1)
        return {};
    return name.mid(dot + 1);
}

bool isPackageName(const QString& name)
{
    static const QSet<QString> extensions{
        QStringLiteral("app"),
        QStringLiteral("appex"),
        QStringLiteral("bundle"),
        QStringLiteral("docktileplugin"),
        QStringLiteral("driver"),
        QStringLiteral("kext"),
        QStringLiteral("mdimporter"),
        QStringLiteral("mpkg"),
        QStringLiteral("pkg"),
        QStringLiteral("plugin"),
        QStringLiteral("prefpane"),
        QStringLiteral("qlgenerator"),
        QStringLiteral("rtfd"),
        QStringLiteral("saver"),
        QStringLiteral("systemextension"),
        QStringLiteral("webplugin"),
        QStringLiteral("xpc"),
    };
    return extensions.contains(pathExtension(name).toLower());
}

} // namespace zelvix::platform::PackageFolders
