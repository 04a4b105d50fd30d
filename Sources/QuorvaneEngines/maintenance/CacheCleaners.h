#pragma once

#include "maintenance/CleanupResult.h"
#include "maintenance/MaintenanceEnvironment.h"

#include "RemovalCandidate.h"

#include <QSet>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace zelvix {

/// Cache, log and clutter cleaners: they remove directly, without the Trash, and never
/// fail. Bytes count only what was really removed. Blocking; any thread.
class CacheCleaners
{
public:
    explicit CacheCleaners(const MaintenanceEnvironment& env) : m_env(env) {}

    /// What a clean of the user's caches removes: every entry of "Library/Caches", of this
    /// system's user cache folder ("$XDG_CACHE_HOME", else "~/.cache"; this application's own
    /// folder in it stays) and of the container cache folders (those the system guards only
    /// with Full Disk Access), each measured as the scans measure. Reads only.
    std::vector<platform::RemovalCandidate> listUserCaches() const;
    /// Removes exactly `listed`, each only while it is as listed; the bytes that left.
    platform::RemovalResult removeListed(const std::vector<platform::RemovalCandidate>& listed) const;
    /// Lists the user's caches and removes what was listed; the bytes that left.
    std::int64_t cleanUserCaches() const;
    /// Empties the 31 browser and application cache folders.
    std::int64_t cleanBrowserAICaches() const;
    /// Removes ".DS_Store" and "._name" files from the user's folders; the number removed.
    ItemCount cleanMetadataClutter() const;
    /// Removes folders holding nothing but ".DS_Store", bottom-up; the number removed.
    ItemCount cleanEmptyDirectories() const;
    /// Removes links whose destination is gone; the number removed.
    ItemCount cleanBrokenSymlinks() const;
    /// Removes diagnostic and crash reports older than `olderThanDays` whole days.
    std::int64_t cleanDiagnosticReports(int olderThanDays) const;

    /// The container cache folders, relative to the home folder, in order.
    static const QStringList& containerCacheFolders();
    /// The 31 folders of `cleanBrowserAICaches()`, relative to the home folder, in order.
    static const QStringList& browserCacheFolders();

private:
    /// What a sweep of one folder found.
    struct Sweep
    {
        ItemCount removed = 0;
        /// The folder now holds nothing but Finder metadata files.
        bool onlyMetadata = false;
    };

    /// Removes the emptied sub-folders of `folder`, deepest first.
    Sweep recursivelyRemoveEmptyDirs(const platform::DirectoryHandle& folder, const QSet<QString>& skipExts,
                                     const QSet<QString>& skipNames) const;

    const MaintenanceEnvironment& m_env;
};

} // namespace zelvix
