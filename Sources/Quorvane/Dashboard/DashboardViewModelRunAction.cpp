/*
 * Turns an action key into a call of the view model's matching method. Each case returns straight
 * after its call, so one key starts one action at most. The argument matters only to
 * reindexSpotlight and restart, and the other cases ignore it.
 */
#include "DashboardViewModel.h"

namespace zelvix {

// One typed entry for the maintenance block's rows: the row hands over its key, never the name
// of a method.
void DashboardViewModel::runAction(ActionKey key, const QString& argument)
{
    // There is no default, which lets a compiler warn about a key that has no case. At run time
    // such a key would fall through to the end and do nothing.
    switch (key) {
    case ActionKey::cleanCaches:
        return cleanCaches();
    case ActionKey::emptyTrash:
        return emptyTrash();
    case ActionKey::cleanQuickLook:
        return cleanQuickLookCache();
    case ActionKey::cleanDeveloperCaches:
        return cleanDeveloperCaches();
    case ActionKey::cleanBrowserAICaches:
        return cleanBrowserAICaches();
    case ActionKey::cleanIncompleteDownloads:
        return cleanIncompleteDownloads();
    case ActionKey::cleanMetadataClutter:
        return cleanMetadataClutter();
    case ActionKey::cleanDiagnosticReports:
        return cleanDiagnosticReports();
    case ActionKey::cleanEmptyDirectories:
        return cleanEmptyDirectories();
    case ActionKey::cleanBrokenSymlinks:
        return cleanBrokenSymlinks();
    case ActionKey::cleanAppLeftovers:
        return cleanAppLeftovers();
    case ActionKey::cleanOldInstallers:
        return cleanOldInstallers();
    case ActionKey::flushDNS:
        return flushDNS();
    case ActionKey::reindexSpotlight:
        // Handed on as it came, without a check here.
        return reindexSpotlight(argument);
    case ActionKey::thinSnapshots:
        return thinSnapshots();
    case ActionKey::rebuildLaunchServices:
        return rebuildLaunchServices();
    case ActionKey::cleanFontCache:
        return cleanFontCache();
    case ActionKey::cleanIconCache:
        return cleanIconCache();
    case ActionKey::vacuumMail:
        return vacuumMail();
    case ActionKey::resetSimulators:
        return resetSimulators();
    case ActionKey::cleanHomebrew:
        return cleanHomebrew();
    case ActionKey::cleanPackageManagerCaches:
        return cleanPackageManagerCaches();
    case ActionKey::repairUserPermissions:
        return repairUserPermissions();
    case ActionKey::pruneDocker:
        return pruneDocker();
    case ActionKey::deleteUnavailableSimulators:
        return deleteUnavailableSimulators();
    case ActionKey::purgeLocalTimeMachineSnapshots:
        return purgeLocalTimeMachineSnapshots();
    // The text has to name a known service. fromRawValue() gives nothing for another one, and the
    // action then ends without a message from here.
    case ActionKey::restart:
        // The catalogue's own argument: the service's process name.
        if (const auto service = RestartableServices::fromRawValue(argument))
            restart(*service);
        return;
    }
}

} // namespace zelvix
