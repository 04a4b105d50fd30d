#include "FreedesktopCacheRefresher.h"

#include "XdgBaseFolders.h"

#include "FileRemover.h"
#include "PlainText.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace zelvix::platform {

DesktopCacheRefresher& DesktopCacheRefresher::system()
{
    static FreedesktopCacheRefresher refresher(
        ToolRunner::system(), HostPaths::real(),
        FreedesktopCacheRefresher::defaultCacheHome(HostPaths::real()));
    return refresher;
}

FreedesktopCacheRefresher::FreedesktopCacheRefresher(ToolRunner& runner, HostPaths paths, QString cacheHome)
    : m_runner(runner), m_paths(std::move(paths)), m_cacheHome(QDir::cleanPath(cacheHome))
{
}

QString FreedesktopCacheRefresher::defaultCacheHome(const HostPaths& paths)
{
    return XdgBaseFolders::ofUser(paths).path(XdgBaseFolder::cache);
}

QString FreedesktopCacheRefresher::thumbnailFolder() const
{
    return m_cacheHome + QStringLiteral("/thumbnails");
}

CacheRefreshOutcome FreedesktopCacheRefresher::refreshFontCaches()
{
    ToolRequest request;
    request.executable = m_paths.map(fontCacheTool);
    request.arguments = {QStringLiteral("-r")};
    request.mergeOutput = true;
    const ToolResult result = m_runner.run(request);

    CacheRefreshOutcome outcome;
    outcome.tool = fontCacheTool;
    outcome.succeeded = result.succeeded();
    outcome.toolStarted = result.launched;
    if (!result.launched) {
        outcome.failureText = result.launchError;
    } else if (!outcome.succeeded) {
        const QString output = PlainText::decodeUtf8Strictly(result.standardOutput).value_or(QString()).trimmed();
        if (output.isEmpty())
            outcome.problem = CacheRefreshProblem::toolFailedSilently;
        else
            outcome.failureText = output;
    }
    return outcome;
}

CacheRefreshOutcome FreedesktopCacheRefresher::clearThumbnailCache()
{
    CacheRefreshOutcome outcome;
    const QString folder = thumbnailFolder();
    struct stat st
    {
    };
    if (::lstat(QFile::encodeName(folder).constData(), &st) != 0 && errno == ENOENT) {
        // No thumbnails were ever made: nothing to empty.
        outcome.succeeded = true;
        return outcome;
    }
    const RemovalResult removal = FileRemover::emptyDirectory(folder, m_cacheHome);
    outcome.succeeded = removal.removed && removal.failures == 0;
    if (!outcome.succeeded) {
        outcome.folder = folder;
        outcome.failedEntries = removal.failures;
        outcome.problem = removal.failures > 0 ? CacheRefreshProblem::entriesNotRemoved
                                               : CacheRefreshProblem::folderNotOpened;
    }
    return outcome;
}

} // namespace zelvix::platform
