#pragma once

#include "maintenance/CleanupResult.h"
#include "maintenance/RestartableService.h"

#include "TrashService.h"

#include <QString>

#include <cstdint>

namespace zelvix {

/// The maintenance commands the dashboard's actions run, as `MaintenanceActions` offers
/// them: each blocks until done and throws a `UserFacingError` on failure. Called on
/// workers, several at once.
class MaintenanceCatalogue
{
public:
    virtual ~MaintenanceCatalogue() = default;

    virtual std::int64_t cleanUserCaches() = 0;
    virtual std::int64_t emptyTrash() = 0;
    /// `emptyTrash`, telling `progress` after every trashed item (by default once, when done).
    virtual std::int64_t emptyTrashWithProgress(const platform::RemovalProgress& progress)
    {
        const std::int64_t freed = emptyTrash();
        if (progress)
            progress(1, 1, freed);
        return freed;
    }
    virtual void cleanQuickLookCache() = 0;
    virtual std::int64_t cleanDeveloperCaches() = 0;
    virtual std::int64_t cleanBrowserAICaches() = 0;
    virtual CleanupResult cleanIncompleteDownloads() = 0;
    virtual ItemCount cleanMetadataClutter() = 0;
    virtual std::int64_t cleanDiagnosticReports(int olderThanDays) = 0;
    virtual ItemCount cleanEmptyDirectories() = 0;
    virtual ItemCount cleanBrokenSymlinks() = 0;
    virtual CleanupResult cleanAppLeftovers() = 0;
    virtual CleanupResult cleanOldInstallersAndArchives(int olderThanDays) = 0;
    virtual void thinLocalSnapshots(std::int64_t targetBytes) = 0;
    virtual void rebuildLaunchServices() = 0;
    virtual void cleanFontCache() = 0;
    virtual void cleanIconCache() = 0;
    virtual CleanupResult vacuumMailDatabases() = 0;
    virtual std::int64_t resetXcodeSimulators() = 0;
    virtual std::int64_t cleanHomebrew() = 0;
    virtual std::int64_t cleanPackageManagerCaches() = 0;
    virtual void repairUserPermissions() = 0;
    virtual QString pruneDockerSystem() = 0;
    virtual void deleteUnavailableSimulators() = 0;
    virtual void purgeLocalTimeMachineSnapshots() = 0;
    virtual void restart(RestartableService service) = 0;
};

} // namespace zelvix
