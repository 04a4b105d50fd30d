#include "AppVersion.h"

#include "BundleInfo.h"

#include <QCoreApplication>
#include <QDir>

namespace zelvix {

QString AppVersion::current()
{
    // The executable sits in Contents/MacOS of the bundle folder.
    static const QString version =
        fromBundleContents(QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/..")));
    return version;
}

QString AppVersion::fromBundleContents(const QString& contentsFolder)
{
    return platform::BundleInfo::readContents(contentsFolder)
        .shortVersion()
        .value_or(QStringLiteral("0.0.0"));
}

} // namespace zelvix
