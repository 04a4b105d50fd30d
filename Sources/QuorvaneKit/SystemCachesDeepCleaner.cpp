#include "SystemCachesDeepCleaner.h"

#include "DnsCacheFlush.h"
#include "SystemToolCommand.h"

#include "DesktopCacheRefresher.h"
#include "DirectoryHandle.h"
#include "FileRemover.h"
#include "PathProbe.h"
#include "ToolRunner.h"

#include <array>

namespace zelvix {
namespace {

constexpr auto kSecondsPerDay = std::chrono::seconds(86400);
constexpr int kReportAgeOfFullRefreshDays = 7;

bool isReportName(const QString& name)
{
    static const std::array<QString, 4> kExtensions = {QStringLiteral(".ips"), QStringLiteral(".crash"),
                                                       QStringLiteral(".diag"), QStringLiteral(".panic")};
    const QString lowered = name.toLower();
    for (const QString& extension : kExtensions) {
        // The extension must follow a name of its own.
        if (lowered.size() > extension.size() && lowered.endsWith(extension))
            return true;
    }
    return false;
}

} // namespace

SystemCachesDeepCleaner::Environment SystemCachesDeepCleaner::Environment::host()
{
    Environment env;
    env.runner = &platform::ToolRunner::system();
    env.desktopCaches = &platform::DesktopCacheRefresher::system();
    env.now = [] { return Clock::now(); };
    return env;
}

SystemCachesDeepCleaner& SystemCachesDeepCleaner::shared()
{
    // Never destroyed: a Guard task on a pool thread may still be using it while the
    // process runs its exit handlers.
    static SystemCachesDeepCleaner& cleaner = *new SystemCachesDeepCleaner;
    return cleaner;
}

SystemCachesDeepCleaner::SystemCachesDeepCleaner() : SystemCachesDeepCleaner(Environment::host()) {}

SystemCachesDeepCleaner::SystemCachesDeepCleaner(Environment environment) : m_env(std::move(environment)) {}

bool SystemCachesDeepCleaner::cleanFontCaches() const
{
    if (m_env.desktopCaches)
        return m_env.desktopCaches->refreshFontCaches().succeeded;
    return SystemToolCommand::succeeds(*m_env.runner, m_env.paths, fontTool,
                                       {QStringLiteral("databases"), QStringLiteral("-remove")});
}

bool SystemCachesDeepCleaner::cleanQuickLookCaches() const
{
    if (m_env.desktopCaches)
        return m_env.desktopCaches->clearThumbnailCache().succeeded;
    // Both runs happen whatever the first one did; the refresh counts only when both worked.
    const bool cache = SystemToolCommand::succeeds(*m_env.runner, m_env.paths, quickLookTool,
                                                   {QStringLiteral("-r"), QStringLiteral("cache")});
    const bool server =
        SystemToolCommand::succeeds(*m_env.runner, m_env.paths, quickLookTool, {QStringLiteral("-r")});
    return cache && server;
}

bool SystemCachesDeepCleaner::rebuildLaunchServicesIconCache() const
{
    if (!platform::PathProbe::exists(m_env.paths.map(launchServicesTool)))
        return false;
    return SystemToolCommand::succeeds(*m_env.runner, m_env.paths, launchServicesTool,
                                       {QStringLiteral("-kill"), QStringLiteral("-r"),
                                        QStringLiteral("-domain"), QStringLiteral("local"),
                                        QStringLiteral("-domain"), QStringLiteral("system"),
                                        QStringLiteral("-domain"), QStringLiteral("user")});
}

bool SystemCachesDeepCleaner::flushDNSCache() const
{
    return DnsCacheFlush::run(*m_env.runner, m_env.paths).flushed();
}

SystemCachesDeepCleaner::CrashReportCleanup
SystemCachesDeepCleaner::cleanCrashReports(int olderThanDays) const
{
    CrashReportCleanup cleanup;
    const QString home = m_env.paths.homeDirectory();
    // Opened below the home folder without following a link, so a linked reports folder
    // sends no removal elsewhere.
    const platform::DirectoryHandle folder =
        platform::DirectoryHandle::open(m_env.paths.home(crashReportsFolder), home);
    const auto entries = folder.entries();
    if (!entries)
        return cleanup;
    const Clock::time_point cutOff = m_env.now() - olderThanDays * kSecondsPerDay;
    for (const platform::FileEntry& entry : *entries) {
        // Folders have no file size of their own, so they are never reports.
        if (entry.isHidden() || entry.isDirectory())
            continue;
        if (!isReportName(entry.name) || !(entry.modified < cutOff))
            continue;
        // Only the report as it was just listed (one rewritten in between stays), and what
        // left the disk as the removal measured it (a link frees nothing).
        const platform::RemovalResult removal =
            platform::FileRemover::removeIfUnchanged(platform::RemovalCandidate::of(entry, entry.sizeBytes), home);
        cleanup.freedBytes += removal.removedBytes;
        if (removal.removed)
            ++cleanup.removedCount;
    }
    return cleanup;
}

void SystemCachesDeepCleaner::restartDock() const
{
    SystemToolCommand::run(*m_env.runner, m_env.paths, killallTool, {QStringLiteral("Dock")});
}

SystemCachesDeepCleaner::DeepCleanResult SystemCachesDeepCleaner::cleanAllDeepCaches() const
{
    DeepCleanResult result;
    result.fonts = cleanFontCaches();
    result.quickLook = cleanQuickLookCaches();
    result.icons = rebuildLaunchServicesIconCache();
    result.dns = flushDNSCache();
    const CrashReportCleanup reports = cleanCrashReports(kReportAgeOfFullRefreshDays);
    result.removedCrashReports = reports.removedCount;
    result.freedCrashBytes = reports.freedBytes;
    restartDock();
    return result;
}

} // namespace zelvix
