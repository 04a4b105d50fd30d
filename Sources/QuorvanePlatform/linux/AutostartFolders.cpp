#include "AutostartFolders.h"

#include "XdgAutostartLoginService.h"

#include <QDir>

namespace zelvix::platform {

AutostartFolders AutostartFolders::standard()
{
    AutostartFolders folders;
    folders.user = XdgAutostartLoginService::userAutostartFolder();
    QString configDirs = qEnvironmentVariable("XDG_CONFIG_DIRS");
    if (configDirs.isEmpty())
        configDirs = QStringLiteral("/etc/xdg");
    for (const QString& dir : configDirs.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        // A relative entry is invalid and ignored, as the base directory rules say.
        if (!QDir::isAbsolutePath(dir))
            continue;
        QString folder = dir;
        while (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
            folder.chop(1);
        folders.system << folder + QStringLiteral("/autostart");
    }
    folders.system.removeDuplicates();
    return folders;
}

} // namespace zelvix::platform
