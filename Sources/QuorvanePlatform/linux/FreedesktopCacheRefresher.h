#pragma once

#include "DesktopCacheRefresher.h"
#include "HostPaths.h"
#include "ToolRunner.h"

namespace zelvix::platform {

/// The caches of a freedesktop desktop: fontconfig's font caches, rebuilt by
/// "/usr/bin/fc-cache -r" (success is its exit status 0), and the thumbnail cache
/// "<cache home>/thumbnails" of the freedesktop thumbnail standard, emptied through the
/// shared remover (a missing folder has nothing to empty; a linked one is left alone and
/// counts as a failure). Thread-safe.
class FreedesktopCacheRefresher final : public DesktopCacheRefresher
{
public:
    static inline const QString fontCacheTool = QStringLiteral("/usr/bin/fc-cache");

    /// `cacheHome` is the user's cache folder ($XDG_CACHE_HOME); the tool path is mapped
    /// through `paths`.
    FreedesktopCacheRefresher(ToolRunner& runner, HostPaths paths, QString cacheHome);

    /// $XDG_CACHE_HOME when it is set to an absolute path and `paths` is this user's real
    /// home; otherwise the home folder's ".cache".
    static QString defaultCacheHome(const HostPaths& paths);

    QString thumbnailFolder() const;

    CacheRefreshOutcome refreshFontCaches() override;
    CacheRefreshOutcome clearThumbnailCache() override;

private:
    ToolRunner& m_runner;
    HostPaths m_paths;
    QString m_cacheHome;
};

} // namespace zelvix::platform
