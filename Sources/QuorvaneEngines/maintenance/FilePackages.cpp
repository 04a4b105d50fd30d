/*
 * Splits file names at their extension and recognises folders that count as a single file. Both
 * `deletingPathExtension()` and `isPackage()` rely on `pathExtension()`, which delegates to the
 * platform layer, so all three agree on what an extension is.
 */
#include "maintenance/FilePackages.h"

#include "PackageFolders.h"

#include <QSet>

namespace zelvix::FilePackages {

QString pathExtension(const QString& name)
{
    return platform::PackageFolders::pathExtension(name);
}

// The extra 1 removes the dot: "archive.tar.gz" has 14 characters and the extension "gz", so the
// first 11 remain, "archive.tar". A name with an empty extension comes back whole, so "name."
// keeps its dot.
QString deletingPathExtension(const QString& name)
{
    const QString extension = pathExtension(name);
    return extension.isEmpty() ? name : name.left(name.size() - extension.size() - 1);
}

bool isPackage(const platform::FileEntry& entry)
{
    // The bundle and document-package types the Finder shows as single files.
    static const QSet<QString> kPackageExtensions = {
        QStringLiteral("app"),           QStringLiteral("appex"),
        QStringLiteral("bundle"),        QStringLiteral("component"),
        QStringLiteral("framework"),     QStringLiteral("kext"),
        QStringLiteral("mdimporter"),    QStringLiteral("plugin"),
        QStringLiteral("prefpane"),      QStringLiteral("qlgenerator"),
        QStringLiteral("saver"),         QStringLiteral("xpc"),
        QStringLiteral("photoslibrary"), QStringLiteral("migratedphotolibrary"),
        QStringLiteral("photolibrary"),  QStringLiteral("musiclibrary"),
        QStringLiteral("tvlibrary"),     QStringLiteral("imovielibrary"),
        QStringLiteral("fcpbundle"),     QStringLiteral("band"),
        QStringLiteral("logicx"),        QStringLiteral("rtfd"),
        QStringLiteral("pages"),         QStringLiteral("numbers"),
        QStringLiteral("key"),           QStringLiteral("mpkg"),
        QStringLiteral("pkg"),           QStringLiteral("xcodeproj"),
        QStringLiteral("xcworkspace"),   QStringLiteral("xcarchive"),
        QStringLiteral("playground"),    QStringLiteral("dsym"),
        QStringLiteral("wdgt"),          QStringLiteral("scptd"),
    };
    // The set's entries must be lower case, because the extension is lowered before the lookup:
    // "App.dSYM" matches "dsym". The directory test keeps a plain file such as "Setup.pkg" from
    // counting as a package.
    return entry.isDirectory() && kPackageExtensions.contains(pathExtension(entry.name).toLower());
}

} // namespace zelvix::FilePackages
