#pragma once

#include "maintenance/CleanupResult.h"
#include "maintenance/MaintenanceEnvironment.h"
#include "maintenance/RestartableService.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace zelvix {

/// The catalogue of maintenance commands. It keeps no state between calls: each call works
/// on the environment it was made with (this host by default) and returns what it freed,
/// counted or printed. Every command runs on the calling thread and blocks it until its
/// tools have ended, so callers run it on the thread pool. Commands that can fail throw
/// `MaintenanceActionError` or, for a tool that cannot start, `ProcessStartError`; the
/// others never throw. No command follows a link out of the folder it cleans, and bytes
/// count only what was really removed.
class MaintenanceActions
{
public:
    using RestartableService = zelvix::RestartableService;

    explicit MaintenanceActions(MaintenanceEnvironment env = MaintenanceEnvironment::host());

    /// The total logical size of the regular files below `path`; 0 when it cannot be read.
    static std::int64_t directorySize(const QString& path);

    void restart(RestartableService service) const;

    // Caches, logs and clutter.
    std::int64_t cleanUserCaches() const;
    std::int64_t cleanBrowserAICaches() const;
    ItemCount cleanMetadataClutter() const;
    ItemCount cleanEmptyDirectories() const;
    ItemCount cleanBrokenSymlinks() const;
    std::int64_t cleanDiagnosticReports(int olderThanDays) const;

    // Developer tools and package managers.
    std::int64_t cleanDeveloperCaches() const;
    std::int64_t cleanPackageManagerCaches() const;
    std::int64_t cleanHomebrew() const;
    std::int64_t resetXcodeSimulators() const;
    void deleteUnavailableSimulators() const;
    QString pruneDockerSystem() const;

    // Mail, Trash, downloads, leftovers.
    CleanupResult vacuumMailDatabases() const;
    std::int64_t emptyTrash(const platform::RemovalProgress& progress = {}) const;
    CleanupResult cleanIncompleteDownloads() const;
    CleanupResult cleanOldInstallersAndArchives(int olderThanDays) const;
    CleanupResult cleanAppLeftovers() const;

    // System services and local snapshots.
    void cleanQuickLookCache() const;
    void rebuildLaunchServices() const;
    void cleanFontCache() const;
    void cleanIconCache() const;
    void repairUserPermissions() const;
    void purgeLocalTimeMachineSnapshots() const;
    void thinLocalSnapshots(std::int64_t targetBytes) const;
    QStringList listLocalSnapshots() const;

    const MaintenanceEnvironment& environment() const { return m_env; }

private:
    MaintenanceEnvironment m_env;
};

} // namespace zelvix
