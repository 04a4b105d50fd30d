#include "cleanup/JunkRemoval.h"

#include "cleanup/ScanFiles.h"

#include "FileRemover.h"
#include "MountBoundary.h"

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
    const QString clean = QDir::cleanPath(path);
    // What lies inside the user's cache folder, wherever the user keeps it, as "/.cache/" does.
    const QString cache = QDir::cleanPath(env.baseFolder(platform::XdgBaseFolder::cache));
    if (!env.isHomeOrAbove(cache) && clean.startsWith(cache + QLatin1Char('/')))
        return true;
    if (!clean.startsWith(home + QLatin1Char('/')))
        return false;
    // Only what lies below the home folder decides: a home folder inside some ".cache"
    // folder must not make every item removable.
    const QString below = clean.mid(home.size());
    return std::any_of(kDirectRemovalPlaces.begin(), kDirectRemovalPlaces.end(),
                       [&](const QString& place) { return below.contains(place); });
}

platform::RemovalResult trashOrRemove(const MaintenanceEnvironment& env, const DiskScanItem& item,
                                      platform::CountedInodes& run)
{
    const auto now = ScanFiles::describe(env, item.nativePath);
    // An item no scan described is taken as it is now; a listed one only as it was listed.
    const platform::RemovalCandidate listed =
        item.listed ? *item.listed
                    : (now ? platform::RemovalCandidate::of(*now, 0) : platform::RemovalCandidate{});
    if (!now || !listed.isUnchanged(*now)) {
        platform::RemovalResult left;
        left.leftChanged = 1;
        return left;
    }
    const QString path = item.path();
    const QString anchor = env.anchorFor(path);
    const platform::RemovalResult whole = env.trash->moveMeasured(*now, run, anchor);
    if (whole.removed)
        return whole;
    if (!isDirectRemovalPlace(env, path)) {
        // The Trash refuses an item holding a mount point whole: it moves up to the mount.
        if (now->isDirectory() && platform::holdsMountPoint(item.nativePath.bytes()))
            return env.trash->moveUpToMounts(*now, run, anchor);
        return platform::RemovalResult::failed();
    }
    platform::RemovalResult removal = platform::FileRemover::removeIfUnchanged(listed, anchor);
    // Stopped at a mount point is said as such; anything else not gone is a failure.
    if (!removal.removed && removal.leftAtMounts == 0)
        ++removal.failures;
    return removal;
}

Fate fateOf(const MaintenanceEnvironment& env, const QString& path, bool isTrashItem)
{
    if (isTrashItem)
        return Fate::removedForGood;
    const QString clean = QDir::cleanPath(path);
    for (const platform::TrashFolder& folder : env.trash->trashFolders()) {
        const QString trash = QDir::cleanPath(folder.path);
        if (clean == trash || clean.startsWith(trash + QLatin1Char('/')))
            return Fate::removedForGood;
    }
    return isDirectRemovalPlace(env, path) ? Fate::movedToTrashOrRemoved : Fate::movedToTrash;
}

platform::RemovalResult emptyTrashFolder(const MaintenanceEnvironment& env, const QString& path,
                                         const std::vector<platform::TrashEntry>& listed)
{
    // A Trash listed with nothing in it (the Finder's figure alone) has nothing of ours to go.
    if (listed.empty())
        return platform::RemovalResult::failed();
    const QString clean = QDir::cleanPath(path);
    for (const platform::TrashFolder& folder : env.trash->trashFolders()) {
        if (QDir::cleanPath(folder.path) != clean)
            continue;
        // Only entries of this very folder: a listing never reaches into another Trash.
        std::vector<platform::TrashEntry> own;
        for (const platform::TrashEntry& entry : listed) {
            if (QDir::cleanPath(entry.folder.path) == clean)
                own.push_back(entry);
        }
        platform::RemovalResult result = platform::TrashService::removeEntries(own);
        result.removed = result.removed && own.size() == listed.size();
        return result;
    }
    return platform::RemovalResult::failed();
}

} // namespace zelvix::JunkRemoval
