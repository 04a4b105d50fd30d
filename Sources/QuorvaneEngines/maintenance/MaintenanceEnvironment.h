#pragma once

#include "maintenance/AppLeftoverItem.h"
#include "maintenance/RunningApplications.h"

#include "DesktopCacheRefresher.h"
#include "DirectoryHandle.h"
#include "FileTreeWalker.h"
#include "FolderSize.h"
#include "HostPaths.h"
#include "RemovalResult.h"
#include "ToolRunner.h"
#include "TrashService.h"
#include "UserFolders.h"
#include "XdgBaseFolders.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zelvix {

/// The services the maintenance commands work through: this host's by default, a fixture
/// home, fake tools and an injected clock in tests. Plain value; the pointed-to services
/// must outlive it. Every file operation goes through the shared walker and remover with
/// the folder's trusted anchor, so no link is followed out of the folder being cleaned.
struct MaintenanceEnvironment
{
    using Clock = std::chrono::system_clock;

    platform::HostPaths paths;
    platform::ToolRunner* runner = nullptr;
    platform::TrashService* trash = nullptr;
    /// The desktop's font and thumbnail caches, refreshed in place of the font database and
    /// preview tools (the same road the system caches card takes); null runs those tools.
    platform::DesktopCacheRefresher* desktopCaches = nullptr;
    const RunningApplications* runningApplications = nullptr;
    /// Whether the places the system guards with Full Disk Access can be read.
    std::function<bool()> hasFullDiskAccess;
    std::function<Clock::time_point()> now;
    /// The application leftovers a new inspector finds.
    std::function<std::vector<AppLeftoverItem>()> scanLeftovers;
    /// The system's temporary folder for the user.
    QString temporaryDirectory;
    /// The real user id of the process.
    std::uint32_t userId = 0;
    /// Where the user's base folders ($XDG_CACHE_HOME, $XDG_CONFIG_HOME, $XDG_DATA_HOME,
    /// $XDG_STATE_HOME) are read from; unset, this process's environment for the user's own
    /// home (`XdgBaseFolders::ofUser`). Tests give a fixture home its own.
    platform::XdgBaseFolders::Environment baseFolderEnvironment;

    /// This host: real home, real tools, the user's Trash.
    static MaintenanceEnvironment host();

    // Helpers shared by the cleaners.

    /// The home folder joined with a relative path, as written.
    QString home(const QString& relativePath) const { return paths.home(relativePath); }
    /// One of the user's base folders: the one place every cleaner reads them from.
    QString baseFolder(platform::XdgBaseFolder folder) const;
    /// A place given relative to the home folder, with a base folder's default (".cache",
    /// ".config", ".local/share", ".local/state") read as that base folder wherever the user
    /// keeps it: ".cache/pip" is "$XDG_CACHE_HOME/pip". Anything else is `home`'s.
    QString userPlace(const QString& relativePath) const;
    QString userFolder(platform::UserFolder folder) const;
    /// The file that backs an absolute system path (the tool and folder paths the Parts give).
    QString systemPath(const QString& logicalPath) const { return paths.map(logicalPath); }
    /// The trusted folder above `path`: the home folder, the system root, or the path itself.
    QString anchorFor(const QString& path) const;
    /// True when `path` is the home folder or one of its ancestors.
    bool isHomeOrAbove(const QString& path) const;

    /// The file manager's existence test: links followed.
    bool exists(const QString& path) const;
    /// A folder's size as the cleaners count it (`sizeOptions`); 0 for anything else.
    std::int64_t measuredSize(const QString& path) const;
    /// The same for a path as the file system stores it (a name that is not UTF-8 included).
    std::int64_t measuredSize(const platform::NativePath& path) const;
    /// Logical sizes of every regular file, hidden ones too, each inode once, links nothing,
    /// anchored where `anchorFor` says: the figure a cleaner reports before it removes.
    platform::FolderSizeOptions sizeOptions(const QString& path) const;
    platform::RemovalResult remove(const QString& path) const;
    platform::RemovalResult emptyFolder(const QString& path) const;
    /// Removes the item at `path` unless it is a folder (Finder metadata files are never folders).
    bool removeFile(const QString& path) const;
    platform::DirectoryHandle openFolder(const QString& path) const;
    platform::WalkOptions walkOptions(const QString& path) const;
};

} // namespace zelvix
