#pragma once

#include "CleanupResult.h"
#include "MaintenanceEnvironment.h"

#include <QSet>
#include <QStringList>

#include <cstdint>

namespace zelvix {

/// Cache, log and clutter cleaners: they remove directly, without the Trash, and never
/// fail. Bytes count only what was really removed. Blocking; any thread.
class CacheCleaners
{
public:
    explicit CacheCleaners(const MaintenanceEnvironment& env) : m_env(env) {}

    /// "Library/Caches", the container caches, logs older than 3 days, top-level ".DS_Store".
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
