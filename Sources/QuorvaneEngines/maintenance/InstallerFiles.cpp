/*
 * Classifies files as installers by extension alone, without looking at their contents; the
 * Desktop rule builds on the general one, so a kind added there applies to both.
 */
#include "maintenance/InstallerFiles.h"

#include <QSet>

namespace zelvix::InstallerFiles {

// The match is exact, so callers pass the extension lowered and without its dot: "dmg" matches,
// "DMG" and ".dmg" do not.
bool isInstaller(const QString& lowerExtension)
{
    static const QSet<QString> kinds = {
        QStringLiteral("dmg"), QStringLiteral("pkg"),      QStringLiteral("iso"),
        QStringLiteral("xip"), QStringLiteral("deb"),      QStringLiteral("rpm"),
        QStringLiteral("appimage"), QStringLiteral("flatpakref"),
    };
    return kinds.contains(lowerExtension);
}

bool isDesktopInstaller(const QString& lowerExtension)
{
    static const QSet<QString> images = {
        QStringLiteral("appinstaller"),
        QStringLiteral("ipsw"),
        QStringLiteral("sparseimage"),
        QStringLiteral("toast"),
    };
    return isInstaller(lowerExtension) || images.contains(lowerExtension);
}

} // namespace zelvix::InstallerFiles
