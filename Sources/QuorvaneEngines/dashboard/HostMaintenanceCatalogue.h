/*
 * Carries out the dashboard's maintenance commands by passing each one to a single
 * `MaintenanceActions` member. The environment is given once, at construction, and serves all
 * commands of one catalogue. Results and exceptions pass through untouched: byte totals, item
 * counts, combined results and text reach the caller as the actions return them. No lock is taken
 * here, so commands started on several workers enter the same object at the same time.
 */
#pragma once

#include "maintenance/MaintenanceActions.h"
#include "dashboard/MaintenanceCatalogue.h"

namespace zelvix {

/// The catalogue over `MaintenanceActions` on this host (or on the environment given).
class HostMaintenanceCatalogue final : public MaintenanceCatalogue
{
public:
    // The default argument is evaluated at each construction that omits it; passing another
    // environment redirects the commands without a change to this class.
    explicit HostMaintenanceCatalogue(MaintenanceEnvironment env = MaintenanceEnvironment::host());

    std::int64_t cleanUserCaches() override { return m_actions.cleanUserCaches(); }
    std::int64_t emptyTrash() override { return m_actions.emptyTrash(); }
    // Replaces the base version, which would report just once, as (1, 1, freed), after the whole
    // run. Here the callback itself goes to the actions, so they decide when to report.
    std::int64_t emptyTrashWithProgress(const platform::RemovalProgress& progress) override
    {
        return m_actions.emptyTrash(progress);
    }
    void cleanQuickLookCache() override { m_actions.cleanQuickLookCache(); }
    std::int64_t cleanDeveloperCaches() override { return m_actions.cleanDeveloperCaches(); }
    std::int64_t cleanBrowserAICaches() override { return m_actions.cleanBrowserAICaches(); }
    CleanupResult cleanIncompleteDownloads() override { return m_actions.cleanIncompleteDownloads(); }
    ItemCount cleanMetadataClutter() override { return m_actions.cleanMetadataClutter(); }
    // The day limit is handed on as given; this layer sets no range for it.
    std::int64_t cleanDiagnosticReports(int days) override { return m_actions.cleanDiagnosticReports(days); }
    ItemCount cleanEmptyDirectories() override { return m_actions.cleanEmptyDirectories(); }
    ItemCount cleanBrokenSymlinks() override { return m_actions.cleanBrokenSymlinks(); }
    CleanupResult cleanAppLeftovers() override { return m_actions.cleanAppLeftovers(); }
    CleanupResult cleanOldInstallersAndArchives(int days) override
    {
        return m_actions.cleanOldInstallersAndArchives(days);
    }
    void thinLocalSnapshots(std::int64_t targetBytes) override { m_actions.thinLocalSnapshots(targetBytes); }
    void rebuildLaunchServices() override { m_actions.rebuildLaunchServices(); }
    void cleanFontCache() override { m_actions.cleanFontCache(); }
    void cleanIconCache() override { m_actions.cleanIconCache(); }
    CleanupResult vacuumMailDatabases() override { return m_actions.vacuumMailDatabases(); }
    std::int64_t resetXcodeSimulators() override { return m_actions.resetXcodeSimulators(); }
    std::int64_t cleanHomebrew() override { return m_actions.cleanHomebrew(); }
    std::int64_t cleanPackageManagerCaches() override { return m_actions.cleanPackageManagerCaches(); }
    void repairUserPermissions() override { m_actions.repairUserPermissions(); }
    QString pruneDockerSystem() override { return m_actions.pruneDockerSystem(); }
    void deleteUnavailableSimulators() override { m_actions.deleteUnavailableSimulators(); }
    void purgeLocalTimeMachineSnapshots() override { m_actions.purgeLocalTimeMachineSnapshots(); }
    void restart(RestartableService service) override { m_actions.restart(service); }

private:
    MaintenanceActions m_actions;
};

} // namespace zelvix
