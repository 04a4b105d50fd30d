/*
 * Fills the environment the cleaners work in and decides the trusted folder for their file
 * operations. `host` supplies this system's services, the path helpers turn relative places into
 * absolute ones, and sizing, removing, opening and walking take their anchor from `anchorFor`, so
 * a change there reaches all of them. `baseFolder` feeds both `userPlace` and the cache rule in
 * `anchorFor`, which keeps the two agreed on where the cache lies.
 */
#include "maintenance/MaintenanceEnvironment.h"

#include "maintenance/AppLeftoversInspector.h"

#include "FileRemover.h"
#include "PathProbe.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace zelvix {
namespace {

// Plain text comparison, so both paths must be clean already. The added slash keeps "/home/alice"
// from counting as below "/home/al"; "/" has its own case because appending a slash would give
// "//", which no clean path starts with.
bool isSameOrBelow(const QString& path, const QString& folder)
{
    return path == folder || folder == QLatin1String("/") || path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

MaintenanceEnvironment MaintenanceEnvironment::host()
{
    MaintenanceEnvironment env;
    env.runner = &platform::ToolRunner::system();
    env.trash = &platform::TrashService::system();
    env.desktopCaches = &platform::DesktopCacheRefresher::system();
    env.runningApplications = &RunningApplications::system();
    // Nothing here guards files the way Full Disk Access does: what the user may read, we may.
    env.hasFullDiskAccess = [] { return true; };
    env.now = [] { return Clock::now(); };
    // The lambda keeps its own copy of the paths, since `env` is a local that is returned;
    // changing `paths` in the result later does not redirect the scan.
    const platform::HostPaths paths = env.paths;
    env.scanLeftovers = [paths] { return AppLeftoversInspector(paths).scanLeftovers(); };
    env.temporaryDirectory = QDir::tempPath();
    env.userId = std::uint32_t(::getuid());
    return env;
}

QString MaintenanceEnvironment::userFolder(platform::UserFolder folder) const
{
    return platform::UserFolders(paths).path(folder);
}

QString MaintenanceEnvironment::baseFolder(platform::XdgBaseFolder folder) const
{
    const platform::XdgBaseFolders folders = baseFolderEnvironment
                                                 ? platform::XdgBaseFolders(paths, baseFolderEnvironment)
                                                 : platform::XdgBaseFolders::ofUser(paths);
    return folders.path(folder);
}

QString MaintenanceEnvironment::userPlace(const QString& relativePath) const
{
    using platform::XdgBaseFolder;
    static const std::pair<QString, XdgBaseFolder> kDefaults[] = {
        {QStringLiteral(".cache"), XdgBaseFolder::cache},
        {QStringLiteral(".config"), XdgBaseFolder::config},
        {QStringLiteral(".local/share"), XdgBaseFolder::data},
        {QStringLiteral(".local/state"), XdgBaseFolder::state},
    };
    // The slash in the prefix test keeps ".cachefoo" out of ".cache". For ".local/share/fonts" the
    // 12 characters of the default are cut and "/fonts" is appended to the data folder.
    for (const auto& [fallback, folder] : kDefaults) {
        if (relativePath == fallback)
            return baseFolder(folder);
        if (relativePath.startsWith(fallback + QLatin1Char('/')))
            return baseFolder(folder) + relativePath.mid(fallback.size());
    }
    return home(relativePath);
}

QString MaintenanceEnvironment::anchorFor(const QString& path) const
{
    // The first match wins, so the order matters: home, outside cache and temporary folder come
    // before the system root, which may contain them all and would give a wider anchor.
    const QString clean = QDir::cleanPath(path);
    if (isSameOrBelow(clean, paths.homeDirectory()))
        return paths.homeDirectory();
    // A cache the user keeps outside the home folder is trusted as far as its own folder.
    const QString cache = QDir::cleanPath(baseFolder(platform::XdgBaseFolder::cache));
    // A cache set to an ancestor of the home folder, such as "/home", is refused as an anchor;
    // otherwise other users' folders would fall under it.
    if (!isHomeOrAbove(cache) && isSameOrBelow(clean, cache))
        return cache;
    if (!temporaryDirectory.isEmpty() && isSameOrBelow(clean, QDir::cleanPath(temporaryDirectory)))
        return QDir::cleanPath(temporaryDirectory);
    if (isSameOrBelow(clean, paths.systemRoot()))
        return paths.systemRoot();
    return clean;
}

bool MaintenanceEnvironment::isHomeOrAbove(const QString& path) const
{
    const QString clean = QDir::cleanPath(path);
    // The arguments are swapped on purpose: the question is whether home lies below `path`. With
    // home "/home/ana", both "/" and "/home" give true and "/home/ana/Downloads" gives false.
    return isSameOrBelow(paths.homeDirectory(), clean);
}

bool MaintenanceEnvironment::exists(const QString& path) const
{
    return platform::PathProbe::exists(path);
}

std::int64_t MaintenanceEnvironment::measuredSize(const QString& path) const
{
    return platform::FolderSize::measure(path, sizeOptions(path)).bytes;
}

platform::FolderSizeOptions MaintenanceEnvironment::sizeOptions(const QString& path) const
{
    platform::FolderSizeOptions options;
    options.anchor = anchorFor(path);
    return options;
}

std::int64_t MaintenanceEnvironment::measuredSize(const platform::NativePath& path) const
{
    // The display text only picks the anchor; the measuring itself uses the stored name, which the
    // text may not reproduce.
    return platform::FolderSize::measure(path, sizeOptions(path.displayText())).bytes;
}

platform::RemovalResult MaintenanceEnvironment::remove(const QString& path) const
{
    return platform::FileRemover::remove(path, anchorFor(path));
}

platform::RemovalResult MaintenanceEnvironment::emptyFolder(const QString& path) const
{
    return platform::FileRemover::emptyDirectory(path, anchorFor(path));
}

bool MaintenanceEnvironment::removeFile(const QString& path) const
{
    const QFileInfo info(QDir::cleanPath(path));
    // The entry is looked up and removed through the same parent handle, so the check for a folder
    // and the removal refer to the same opened place.
    const platform::DirectoryHandle parent = openFolder(info.path());
    const auto entry = parent.entry(QFile::encodeName(info.fileName()));
    return entry && !entry->isDirectory() && platform::FileRemover::removeEntry(parent, *entry).removed;
}

platform::DirectoryHandle MaintenanceEnvironment::openFolder(const QString& path) const
{
    return platform::DirectoryHandle::open(path, anchorFor(path));
}

platform::WalkOptions MaintenanceEnvironment::walkOptions(const QString& path) const
{
    platform::WalkOptions options;
    options.anchor = anchorFor(path);
    // Every cleaner's walk ends at a mount point: what lies beyond is another place.
    options.stopAtMountPoints = true;
    return options;
}

} // namespace zelvix
