/*
 * Runs system tools to restart interface processes, refresh caches, repair permissions and manage
 * local snapshots. Tools, paths and services come from an environment held by reference, which
 * must outlive this object. When that environment has a desktop cache refresher, the thumbnail and
 * font commands use it instead of the tools. Most commands report failure by throwing; the icon
 * clean-up returns a tally, and purging and listing snapshots stay silent. `restart` is also the
 * last step of the Launch Services rebuild and the icon clean-up, where its failure is swallowed.
 */
#include "maintenance/SystemServiceCommands.h"

#include "texts/Text.h"
#include "DirectoryHandle.h"
#include "maintenance/MaintenanceActionError.h"
#include "maintenance/ProcessStartError.h"
#include "SpacesAndTabs.h"
#include "maintenance/ToolRuns.h"

#include <QDir>
#include <QFileInfo>

namespace zelvix {
namespace {

const QString kQuickLookTool = QStringLiteral("/usr/bin/qlmanage");
// References to the class's public strings, so the paths run here cannot drift from the ones other
// code reads in the header.
const QString& kRegisterTool = SystemServiceCommands::registerTool;
const QString kFontTool = QStringLiteral("/usr/bin/atsutil");
const QString& kDiskUtility = SystemServiceCommands::diskUtility;
const QString& kTimeMachineTool = SystemServiceCommands::timeMachineTool;

// The exit status reported when the repair tool cannot run at all, as a shell reports a
// command it cannot find.
constexpr int kToolNotRunStatus = 127;

using platform::SpacesAndTabs::trimmed;

// The tool's own words, else the problem in the interface language.
QString refreshFailureText(const platform::CacheRefreshOutcome& outcome)
{
    using platform::CacheRefreshProblem;
    // Only `none` leaves the switch, so the outcome's own text is used just when no specific
    // problem was named.
    switch (outcome.problem) {
    case CacheRefreshProblem::toolFailedSilently:
        return t("errorToolFailed"_key, QFileInfo(outcome.tool).fileName());
    case CacheRefreshProblem::entriesNotRemoved:
        return t("errorEntriesNotRemoved"_key, outcome.folder, outcome.failedEntries);
    case CacheRefreshProblem::folderNotOpened:
        return t("errorFolderNotOpened"_key, outcome.folder);
    case CacheRefreshProblem::none:
        break;
    }
    return outcome.failureText;
}

// The desktop's cache refresh failing, told as the tool's own failures are.
void throwUnlessRefreshed(const platform::CacheRefreshOutcome& outcome)
{
    if (outcome.succeeded)
        return;
    // A tool that never started gets the start error with its name and reason; a failure after the
    // start becomes a command failure with the text chosen above.
    if (!outcome.toolStarted)
        throw ProcessStartError(outcome.tool, outcome.failureText);
    throw MaintenanceActionError::commandFailed(refreshFailureText(outcome));
}

} // namespace

void SystemServiceCommands::restart(RestartableService service) const
{
    // Ending the process is the whole restart: macOS launches the Dock, the Finder and the menu
    // bar server again by itself.
    ToolRuns::strict(m_env, QStringLiteral("/usr/bin/killall"), {RestartableServices::rawValue(service)},
                     t("resultKillallFailed"_key));
}

void SystemServiceCommands::cleanQuickLookCache() const
{
    // The refresher replaces the tool and is not a first attempt: when it fails this throws, and
    // the tool is not tried afterwards.
    if (m_env.desktopCaches) {
        throwUnlessRefreshed(m_env.desktopCaches->clearThumbnailCache());
        return;
    }
    ToolRuns::strict(m_env, kQuickLookTool, {QStringLiteral("-r"), QStringLiteral("cache")},
                     t("resultQuickLookResetFailed"_key));
}

void SystemServiceCommands::rebuildLaunchServices() const
{
    // Checked before the first run so that a missing tool is reported as not available rather than
    // as a start error.
    if (!m_env.exists(m_env.systemPath(kRegisterTool)))
        throw MaintenanceActionError::notAvailable();
    const auto runOrThrow = [this](const QStringList& arguments) {
        platform::ToolRequest request;
        request.executable = m_env.systemPath(kRegisterTool);
        request.arguments = arguments;
        const platform::ToolResult result = m_env.runner->run(request);
        // Only a failed launch stops the rebuild. The exit status is not looked at, so a first run
        // that ends with an error is still followed by the second.
        if (!result.launched)
            throw ProcessStartError(kRegisterTool, result);
    };
    runOrThrow({QStringLiteral("-gc")});
    runOrThrow({QStringLiteral("-seed"), QStringLiteral("-r"), QStringLiteral("/Applications"),
                m_env.home(QStringLiteral("Applications"))});
    try {
        restart(RestartableService::finder);
    } catch (const UserFacingError&) {
        // The Finder restarts by itself sooner or later; the rebuild is done either way.
    }
}

void SystemServiceCommands::cleanFontCache() const
{
    if (m_env.desktopCaches) {
        throwUnlessRefreshed(m_env.desktopCaches->refreshFontCaches());
        return;
    }
    // This step decides the result: if it throws, the server is not contacted. The ping after it
    // is quiet, so its failure cannot turn a finished removal into an error.
    ToolRuns::strict(m_env, kFontTool, {QStringLiteral("databases"), QStringLiteral("-removeUser")},
                     QStringLiteral("atsutil failed"));
    ToolRuns::quiet(m_env, kFontTool, {QStringLiteral("server"), QStringLiteral("-ping")});
}

QString SystemServiceCommands::perUserCacheFolder() const
{
    // Cleaning drops a trailing slash, without which the parent would be wrong:
    // "/var/folders/ab/xy/T/" becomes "/var/folders/ab/xy/T", its parent is "/var/folders/ab/xy"
    // and the result "/var/folders/ab/xy/C". A temporary folder directly below the root, such as
    // "/tmp", gives "/C" and not "//C".
    const QString temporary = QDir::cleanPath(m_env.temporaryDirectory);
    const QString parent = QFileInfo(temporary).path();
    return parent == QLatin1String("/") ? QStringLiteral("/C") : parent + QStringLiteral("/C");
}

platform::RemovalResult SystemServiceCommands::cleanIconCache() const
{
    // Each cache only where it is: a place that is not there is neither removed nor failed.
    platform::RemovalResult removed;
    const auto removeIfThere = [&](const QString& path) {
        if (!platform::DirectoryHandle::describe(path, m_env.anchorFor(path)))
            return;
        platform::RemovalResult one = m_env.remove(path);
        // An unfinished removal adds a failure of its own, even if the remover counted none,
        // because the final verdict is read from the failure count alone.
        if (!one.removed)
            ++one.failures;
        removed += one;
    };
    removeIfThere(m_env.home(QStringLiteral("Library/Caches/com.apple.iconservices.store")));
    removeIfThere(m_env.home(QStringLiteral("Library/Caches/com.apple.QuickLook.thumbnailcache")));
    const QString perUser = perUserCacheFolder();
    if (m_env.exists(perUser)) {
        removeIfThere(perUser + QStringLiteral("/com.apple.iconservices"));
        removeIfThere(perUser + QStringLiteral("/com.apple.dock.iconcache"));
    }
    // The restarts follow the removals so that the new processes start with the old caches already
    // gone.
    for (RestartableService service : {RestartableService::dock, RestartableService::finder}) {
        try {
            restart(service);
        } catch (const UserFacingError&) {
            // Each restart is tried on its own; one failing does not stop the other.
        }
    }
    // Success is taken from the total, not from any single removal. When none of the caches exists
    // there are no failures, so the result still counts as removed.
    removed.removed = removed.failures == 0;
    return removed;
}

void SystemServiceCommands::repairUserPermissions() const
{
    platform::ToolRequest request;
    request.executable = m_env.systemPath(kDiskUtility);
    request.arguments = {QStringLiteral("resetUserPermissions"), QStringLiteral("/"),
                         QString::number(m_env.userId)};
    const platform::ToolResult result = m_env.runner->run(request);
    if (result.succeeded())
        return;
    // Both conditions are needed: a tool that is present but could not be launched goes on to the
    // status error below instead of being called unavailable.
    if (!result.launched && !m_env.exists(m_env.systemPath(kDiskUtility)))
        throw MaintenanceActionError::notAvailable();
    // A tool ended by a signal reports the signal's number, as the system's process status does.
    const int status = !result.launched ? kToolNotRunStatus
                       : result.crashed ? result.terminationSignal
                                        : result.exitCode;
    // The number shown depends on how the run ended: exit code 3 shows 3, a tool killed by SIGKILL
    // shows 9, and one that is present but did not launch shows 127.
    throw MaintenanceActionError::commandFailed(t("resultUserPermissionsFailed"_key, status));
}

void SystemServiceCommands::purgeLocalTimeMachineSnapshots() const
{
    // Without the tool there is nothing to purge, so the command simply returns. The result of the
    // quiet run is dropped too; callers learn nothing about the outcome.
    if (m_env.exists(m_env.systemPath(kTimeMachineTool)))
        ToolRuns::quiet(m_env, kTimeMachineTool,
                        {QStringLiteral("deletelocalsnapshots"), QStringLiteral("/")});
}

void SystemServiceCommands::thinLocalSnapshots(std::int64_t targetBytes) const
{
    // The target is passed as decimal digits and converted as a 64-bit number, since a target such
    // as 5000000000 bytes does not fit in 32 bits.
    ToolRuns::strict(m_env, kTimeMachineTool,
                     {QStringLiteral("thinlocalsnapshots"), QStringLiteral("/"),
                      QString::number(qlonglong(targetBytes)), QStringLiteral("4")},
                     t("resultSnapshotThinningFailed"_key));
}

QStringList SystemServiceCommands::parseSnapshotList(const QByteArray& output)
{
    // One invalid byte sequence discards the whole listing; no partial list is returned.
    const auto text = ToolRuns::decodeUtf8(output);
    if (!text)
        return {};
    QStringList names;
    // The marker may stand anywhere in the line, which drops headings and keeps indented names. A
    // line "  com.apple.example.local " yields "com.apple.example.local".
    for (const QString& line : text->split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        if (line.contains(QLatin1String("com.apple.")))
            names.append(trimmed(line));
    }
    return names;
}

QStringList SystemServiceCommands::listLocalSnapshots() const
{
    platform::ToolRequest request;
    request.executable = m_env.systemPath(kTimeMachineTool);
    request.arguments = {QStringLiteral("listlocalsnapshots"), QStringLiteral("/")};
    const platform::ToolResult result = m_env.runner->run(request);
    // A tool that could not start looks the same to the caller as a volume without snapshots.
    if (!result.launched)
        return {};
    return parseSnapshotList(result.standardOutput);
}

} // namespace zelvix
