/*
 * Gives callers one entry point to the maintenance commands. Apart from `directorySize()`, each
 * method builds a short-lived helper on the stored environment, makes one call and passes on its
 * result; no helper outlives the call. Arguments and exceptions pass through unchanged, so the
 * rules on what is removed, counted or thrown belong to the helpers.
 */
#include "maintenance/MaintenanceActions.h"

#include "maintenance/CacheCleaners.h"
#include "maintenance/DeveloperCleaners.h"
#include "maintenance/SystemServiceCommands.h"
#include "maintenance/UserDataCleaners.h"

#include "FolderSize.h"

namespace zelvix {

// The environment is taken by value and kept as a member because the cache and developer cleaners
// hold only a reference to it. It must therefore outlive each helper, which it does, as helpers
// are temporaries inside a single call.
MaintenanceActions::MaintenanceActions(MaintenanceEnvironment env) : m_env(std::move(env)) {}

// Being static, this measures the given path directly and ignores the stored environment, so no
// path mapping takes place.
std::int64_t MaintenanceActions::directorySize(const QString& path)
{
    // Logical sizes of every regular file, hidden ones too, each inode once; links nothing.
    return platform::FolderSize::measure(path, platform::FolderSizeOptions{}).bytes;
}

void MaintenanceActions::restart(RestartableService service) const
{
    SystemServiceCommands(m_env).restart(service);
}

std::int64_t MaintenanceActions::cleanUserCaches() const
{
    return CacheCleaners(m_env).cleanUserCaches();
}
std::int64_t MaintenanceActions::cleanBrowserAICaches() const
{
    return CacheCleaners(m_env).cleanBrowserAICaches();
}
ItemCount MaintenanceActions::cleanMetadataClutter() const
{
    return CacheCleaners(m_env).cleanMetadataClutter();
}
ItemCount MaintenanceActions::cleanEmptyDirectories() const
{
    return CacheCleaners(m_env).cleanEmptyDirectories();
}
ItemCount MaintenanceActions::cleanBrokenSymlinks() const
{
    return CacheCleaners(m_env).cleanBrokenSymlinks();
}
// The age limit is handed on as given; no range check happens here.
std::int64_t MaintenanceActions::cleanDiagnosticReports(int olderThanDays) const
{
    return CacheCleaners(m_env).cleanDiagnosticReports(olderThanDays);
}

std::int64_t MaintenanceActions::cleanDeveloperCaches() const
{
    return DeveloperCleaners(m_env).cleanDeveloperCaches();
}
std::int64_t MaintenanceActions::cleanPackageManagerCaches() const
{
    return DeveloperCleaners(m_env).cleanPackageManagerCaches();
}
std::int64_t MaintenanceActions::cleanHomebrew() const
{
    return DeveloperCleaners(m_env).cleanHomebrew();
}
// The result covers the removed simulator caches only, so 0 does not mean that no simulator was
// erased.
std::int64_t MaintenanceActions::resetXcodeSimulators() const
{
    return DeveloperCleaners(m_env).resetXcodeSimulators();
}
void MaintenanceActions::deleteUnavailableSimulators() const
{
    DeveloperCleaners(m_env).deleteUnavailableSimulators();
}
// Both of the helper's exceptions, for Docker not found and for Docker failing to start, reach the
// caller from here.
QString MaintenanceActions::pruneDockerSystem() const
{
    return DeveloperCleaners(m_env).pruneDockerSystem();
}

CleanupResult MaintenanceActions::vacuumMailDatabases() const
{
    return UserDataCleaners(m_env).vacuumMailDatabases();
}
// The header's default is an empty `progress`, which is passed on as it is, so the helper has to
// accept one.
std::int64_t MaintenanceActions::emptyTrash(const platform::RemovalProgress& progress) const
{
    return UserDataCleaners(m_env).emptyTrash(progress);
}
CleanupResult MaintenanceActions::cleanIncompleteDownloads() const
{
    return UserDataCleaners(m_env).cleanIncompleteDownloads();
}
CleanupResult MaintenanceActions::cleanOldInstallersAndArchives(int olderThanDays) const
{
    return UserDataCleaners(m_env).cleanOldInstallersAndArchives(olderThanDays);
}
CleanupResult MaintenanceActions::cleanAppLeftovers() const
{
    return UserDataCleaners(m_env).cleanAppLeftovers();
}

// This command and those below it that return nothing give the caller no measure of their effect,
// unlike the cleaners above that report bytes or counts.
void MaintenanceActions::cleanQuickLookCache() const
{
    SystemServiceCommands(m_env).cleanQuickLookCache();
}
void MaintenanceActions::rebuildLaunchServices() const
{
    SystemServiceCommands(m_env).rebuildLaunchServices();
}
void MaintenanceActions::cleanFontCache() const
{
    SystemServiceCommands(m_env).cleanFontCache();
}
void MaintenanceActions::cleanIconCache() const
{
    SystemServiceCommands(m_env).cleanIconCache();
}
void MaintenanceActions::repairUserPermissions() const
{
    SystemServiceCommands(m_env).repairUserPermissions();
}
void MaintenanceActions::purgeLocalTimeMachineSnapshots() const
{
    SystemServiceCommands(m_env).purgeLocalTimeMachineSnapshots();
}
void MaintenanceActions::thinLocalSnapshots(std::int64_t targetBytes) const
{
    SystemServiceCommands(m_env).thinLocalSnapshots(targetBytes);
}
QStringList MaintenanceActions::listLocalSnapshots() const
{
    return SystemServiceCommands(m_env).listLocalSnapshots();
}

} // namespace zelvix
