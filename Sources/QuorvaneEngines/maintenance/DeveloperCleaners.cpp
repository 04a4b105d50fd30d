/*
 * Frees the disk space developer tools take up, by removing fixed folders through the environment,
 * by running a tool's own cleanup command, or both. The folder lists drive the two cache sweeps,
 * while the location lists go through `firstExisting()`, whose result decides whether Homebrew or
 * Docker is run at all. Byte totals are summed from removal results, and `cleanHomebrew()` adds a
 * before-and-after measurement; what the other tool runs free is not counted. A missing tool is
 * skipped silently, except in `pruneDockerSystem()`, which throws.
 */
#include "maintenance/DeveloperCleaners.h"

#include "texts/Text.h"
#include "maintenance/MaintenanceActionError.h"
#include "maintenance/ProcessStartError.h"
#include "maintenance/ToolRuns.h"

#include <algorithm>

namespace zelvix {
namespace {

const QString kHomebrewCache = QStringLiteral("Library/Caches/Homebrew");
const QString kSimulatorCaches = QStringLiteral("Library/Developer/CoreSimulator/Caches");
const QString& kSimulatorTool = DeveloperCleaners::simulatorTool;

} // namespace

// Order matters where rows nest: `.npm` comes before `.npm/_cacache`, so emptying the parent
// normally takes the inner folder too. The sweep's existence check then skips the inner row, and
// its bytes count once.
const QStringList& DeveloperCleaners::developerCacheFolders()
{
    static const QStringList folders = {
        QStringLiteral("Library/Developer/Xcode/DerivedData"),
        QStringLiteral("Library/Developer/CoreSimulator/Caches"),
        QStringLiteral("Library/Developer/CoreSimulator/Temp"),
        QStringLiteral("Library/Developer/Xcode/iOS DeviceSupport"),
        QStringLiteral("Library/Developer/XCTestDevices"),
        QStringLiteral("Library/Caches/com.apple.dt.XCode"),
        QStringLiteral("Library/Caches/Homebrew"),
        QStringLiteral(".npm"),
        QStringLiteral(".npm/_cacache"),
        QStringLiteral("Library/Caches/CocoaPods"),
        // Here ".cache" is the whole user cache folder (model downloads, indexes, thumbnails,
        // application state), not a few build tools' corner: only the counterparts of the
        // tools' "Library/Caches" rows below are emptied.
        QStringLiteral(".cache/pip"),
        QStringLiteral(".cache/pnpm"),
        QStringLiteral(".cache/ms-playwright"),
        QStringLiteral(".cache/termius-updater"),
        QStringLiteral(".cache/node-gyp"),
        QStringLiteral(".cache/yarn"),
        QStringLiteral(".cache/go-build"),
        QStringLiteral("Library/Caches/pip"),
        QStringLiteral("Library/Caches/pnpm"),
        QStringLiteral("Library/Caches/ms-playwright"),
        QStringLiteral("Library/Caches/termius-updater"),
        QStringLiteral("Library/Caches/node-gyp"),
        QStringLiteral("Library/Caches/yarn"),
        QStringLiteral(".cargo/registry/cache"),
        QStringLiteral("Library/Caches/go-build"),
        QStringLiteral(".gradle/caches"),
        QStringLiteral(".bun/install/cache"),
    };
    return folders;
}

// Several rows also appear in `developerCacheFolders()`. Running both cleaners does not count them
// twice, because each adds only what its own removal reports.
const QStringList& DeveloperCleaners::packageManagerCacheFolders()
{
    static const QStringList folders = {
        QStringLiteral(".npm/_cacache"),
        QStringLiteral(".pnpm-store"),
        QStringLiteral("Library/Caches/yarn"),
        QStringLiteral(".bun/install/cache"),
        QStringLiteral(".cache/pip"),
        QStringLiteral("Library/Caches/pypoetry"),
        QStringLiteral(".cargo/registry/cache"),
    };
    return folders;
}

// The order is the precedence: Homebrew's Apple silicon prefix, then its Intel one. With both
// installed, only the first is asked to clean up.
const QStringList& DeveloperCleaners::homebrewLocations()
{
    static const QStringList locations = {QStringLiteral("/opt/homebrew/bin/brew"),
                                          QStringLiteral("/usr/local/bin/brew")};
    return locations;
}

const QStringList& DeveloperCleaners::dockerLocations()
{
    static const QStringList locations = {
        QStringLiteral("/usr/local/bin/docker"),
        QStringLiteral("/opt/homebrew/bin/docker"),
        QStringLiteral("/Applications/Docker.app/Contents/Resources/bin/docker"),
        // Where Debian's and Docker's own packages put it.
        QStringLiteral("/usr/bin/docker"),
    };
    return locations;
}

// Existence is tested on the path mapped by `systemPath()`, but the location is returned unmapped.
// A caller that starts the program itself must map it again, as `pruneDockerSystem()` does.
QString DeveloperCleaners::firstExisting(const QStringList& locations) const
{
    for (const QString& location : locations) {
        if (m_env.exists(m_env.systemPath(location)))
            return location;
    }
    return {};
}

std::int64_t DeveloperCleaners::cleanDeveloperCaches() const
{
    std::int64_t total = 0;
    for (const QString& relative : developerCacheFolders()) {
        const QString folder = m_env.userPlace(relative);
        if (!m_env.exists(folder))
            continue;
        total += m_env.emptyFolder(folder).removedBytes;
    }
    // This runs after the sweep, which has already emptied Homebrew's download cache. Whatever the
    // command frees elsewhere is not part of `total`.
    const QString brew = firstExisting(homebrewLocations());
    if (!brew.isEmpty())
        ToolRuns::quiet(m_env, brew,
                        {QStringLiteral("cleanup"), QStringLiteral("-s"), QStringLiteral("--prune=all")},
                        ToolRuns::kNoTimeLimit);
    return total;
}

std::int64_t DeveloperCleaners::cleanPackageManagerCaches() const
{
    std::int64_t total = 0;
    for (const QString& relative : packageManagerCacheFolders()) {
        const QString folder = m_env.userPlace(relative);
        if (!m_env.exists(folder))
            continue;
        // Unlike `cleanDeveloperCaches()`, which empties its folders, this removes the folder
        // itself along with its contents.
        total += m_env.remove(folder).removedBytes;
    }
    return total;
}

std::int64_t DeveloperCleaners::cleanHomebrew() const
{
    const QString folder = m_env.home(kHomebrewCache);
    const QString brew = firstExisting(homebrewLocations());
    // What Homebrew's own cleanup took from its cache, measured around it (it is not our
    // removal), then what our removal of the cache itself reports leaving the disk.
    std::int64_t byTool = 0;
    if (!brew.isEmpty()) {
        // The size must be taken before the tool runs, since the difference is the only record of
        // what the tool deleted from the cache.
        const std::int64_t before = m_env.measuredSize(folder);
        ToolRuns::quiet(m_env, brew, {QStringLiteral("cleanup"), QStringLiteral("-s")},
                        ToolRuns::kNoTimeLimit);
        // If the cache grew during the run, the difference is negative; the floor of 0 keeps it
        // from reducing the bytes our own removal reports.
        byTool = std::max<std::int64_t>(0, before - m_env.measuredSize(folder));
    }
    // The two parts do not overlap: with 500 MB before and 200 MB after the tool, `byTool` is 300
    // MB and a full removal adds 200 MB, giving 500 MB. Without Homebrew installed, a leftover
    // cache is still removed.
    return byTool + m_env.remove(folder).removedBytes;
}

std::int64_t DeveloperCleaners::resetXcodeSimulators() const
{
    const QString folder = m_env.home(kSimulatorCaches);
    // The caches go even when the simulator tool is absent. Only these bytes are returned; the
    // space that erasing the simulators frees is not measured.
    const std::int64_t removed = m_env.remove(folder).removedBytes;
    if (m_env.exists(m_env.systemPath(kSimulatorTool)))
        ToolRuns::quiet(m_env, kSimulatorTool,
                        {QStringLiteral("simctl"), QStringLiteral("erase"), QStringLiteral("all")},
                        ToolRuns::kNoTimeLimit);
    return removed;
}

void DeveloperCleaners::deleteUnavailableSimulators() const
{
    if (m_env.exists(m_env.systemPath(kSimulatorTool)))
        ToolRuns::quiet(m_env, kSimulatorTool,
                        {QStringLiteral("simctl"), QStringLiteral("delete"), QStringLiteral("unavailable")},
                        ToolRuns::kNoTimeLimit);
}

QString DeveloperCleaners::pruneDockerSystem() const
{
    const QString docker = firstExisting(dockerLocations());
    if (docker.isEmpty())
        throw MaintenanceActionError::commandFailed(t("pruneDockerNotFound"_key));
    platform::ToolRequest request;
    // The request goes straight to the runner, so the unmapped location has to be mapped here.
    request.executable = m_env.systemPath(docker);
    request.arguments = {QStringLiteral("system"), QStringLiteral("prune"), QStringLiteral("-f")};
    request.mergeOutput = true;
    request.timeout = ToolRuns::kNoTimeLimit;
    const platform::ToolResult result = m_env.runner->run(request);
    // Only a failed launch throws. The exit status is not consulted, so a Docker that starts and
    // then reports a problem has its message returned as the report.
    if (!result.launched)
        throw ProcessStartError(docker, result);
    // The fixed text stands in only when decoding yields no value.
    return ToolRuns::decodeUtf8(result.standardOutput + result.standardError)
        .value_or(t("pruneDockerDone"_key));
}

} // namespace zelvix
