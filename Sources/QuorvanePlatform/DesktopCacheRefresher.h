#pragma once

#include <QString>

namespace zelvix::platform {

/// What went wrong when no text of the tool says it; the application words it.
enum class CacheRefreshProblem {
    none,
    /// The tool ended in failure without a word of output.
    toolFailedSilently,
    /// `failedEntries` entries of `folder` stayed.
    entriesNotRemoved,
    /// `folder` could not be opened to empty it.
    folderNotOpened,
};

/// What one cache refresh achieved.
struct CacheRefreshOutcome
{
    bool succeeded = false;
    /// False when the refresh needed a tool that could not be started (or ran out of time).
    bool toolStarted = true;
    /// The tool the refresh ran, if any ("/usr/bin/fc-cache").
    QString tool;
    /// Why it failed in the tool's own words: its output or launch error. Empty after
    /// success and when `problem` tells instead.
    QString failureText;
    CacheRefreshProblem problem = CacheRefreshProblem::none;
    /// The folder `problem` is about.
    QString folder;
    int failedEntries = 0;
};

/// The desktop's own font and thumbnail caches, in place of the system's font database
/// tool and preview cache tool. Blocking: call it from worker threads; thread-safe.
class DesktopCacheRefresher
{
public:
    virtual ~DesktopCacheRefresher() = default;

    /// Throws the font caches away and builds them again.
    virtual CacheRefreshOutcome refreshFontCaches() = 0;
    /// Empties the cache of file thumbnails; they are made again when next shown.
    virtual CacheRefreshOutcome clearThumbnailCache() = 0;

    /// This host's caches.
    static DesktopCacheRefresher& system();
};

} // namespace zelvix::platform
