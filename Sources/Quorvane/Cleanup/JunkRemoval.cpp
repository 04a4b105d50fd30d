/*
 * Decides how one path leaves the disk. trashOrRemove() tries the Trash first and falls back to
 * deletion when isDirectRemovalPlace() accepts the path, while emptyTrashFolder() acts on folders
 * the Trash itself lists. No state is kept here: the Trash and the file system are reached through
 * the environment.
 */
#include "JunkRemoval.h"

#include <QDir>

#include <algorithm>
#include <array>

namespace zelvix::JunkRemoval {
namespace {

const std::array<QString, 7> kDirectRemovalPlaces = {
    QStringLiteral("/Library/Caches/"), QStringLiteral("/Library/Logs/"), QStringLiteral("/.npm/"),
    QStringLiteral("/.gradle/caches"),  QStringLiteral("/DerivedData/"),  QStringLiteral("/.cache/"),
    QStringLiteral("/Containers/"),
};

} // namespace

bool isDirectRemovalPlace(const MaintenanceEnvironment& env, const QString& path)
{
    const QString home = QDir::cleanPath(env.paths.homeDirectory());
    // Cleaning resolves ".." before the test, so "/home/u/.cache/../Documents/a" is judged as
    // "/Documents/a" and refused.
    const QString clean = QDir::cleanPath(path);
    if (!clean.startsWith(home + QLatin1Char('/')))
        return false;
    // Only what lies below the home folder decides: a home folder inside some ".cache"
    // folder must not make every item removable.
    const QString below = clean.mid(home.size());
    return std::any_of(kDirectRemovalPlaces.begin(), kDirectRemovalPlaces.end(),
                       [&](const QString& place) { return below.contains(place); });
}

bool trashOrRemove(const MaintenanceEnvironment& env, const QString& path)
{
    if (env.trash->moveToTrash(path))
        return true;
    return isDirectRemovalPlace(env, path) && env.remove(path).removed;
}

bool emptyTrashFolder(const MaintenanceEnvironment& env, const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    for (const platform::TrashFolder& folder : env.trash->trashFolders()) {
        if (QDir::cleanPath(folder.path) != clean)
            continue;
        env.trash->emptyFolder(folder);
        const QString files = folder.path + QStringLiteral("/files");
        // Success is read from the folder after emptying: an empty listing counts, and when no
        // listing can be had, the folder must be gone.
        if (const auto left = env.openFolder(files).names())
            return left->empty();
        return !env.exists(files);
    }
    return false;
}

} // namespace zelvix::JunkRemoval
