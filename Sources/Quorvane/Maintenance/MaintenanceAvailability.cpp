/*
 * Holds what this machine offers as two bit masks, one for facilities and one for restartable
 * processes. The probe fills them by testing tool paths and the mail folder in the given
 * environment and by matching the given process names. The host's value is probed on the first
 * request, then kept behind one mutex and handed out as copies. The with and without methods leave
 * their object as it is and return a changed copy, so callers must assign the result.
 */
#include "MaintenanceAvailability.h"

#include "DeveloperCleaners.h"
#include "DnsCacheFlush.h"
#include "MaintenanceEnvironment.h"
#include "ProcessTable.h"
#include "SystemServiceCommands.h"
#include "UserDataCleaners.h"

#include <QFileInfo>

#include <mutex>
#include <optional>
#include <unistd.h>

namespace zelvix {
namespace {

bool anyExists(const MaintenanceEnvironment& env, const QStringList& paths)
{
    for (const QString& path : paths) {
        if (env.exists(env.systemPath(path)))
            return true;
    }
    return false;
}

// Leaves out kernel threads and other users' processes, comparing owners with the real user id. If
// the process table cannot be read the list is empty, and the probe then finds no restartable
// service.
QStringList ownProcessNames()
{
    QStringList names;
    const auto table = platform::ProcessTable::system().snapshot();
    if (!table)
        return names;
    const std::uint32_t self = ::getuid();
    for (const platform::ProcessStatRecord& record : *table) {
        if (!record.isKernelThread && record.ownerUid == self)
            names.append(record.name);
    }
    return names;
}

// A static inside the function is built on first use, so the lock is ready even if another static
// initializer asks for the host value.
std::mutex& hostLock()
{
    static std::mutex lock;
    return lock;
}

std::optional<MaintenanceAvailability>& hostValue()
{
    static std::optional<MaintenanceAvailability> value;
    return value;
}

} // namespace

MaintenanceAvailability MaintenanceAvailability::everything()
{
    MaintenanceAvailability all;
    for (MaintenanceFacility facility : MaintenanceFacilities::allCases)
        all = all.with(facility);
    for (RestartableService service : RestartableServices::allCases)
        all = all.withService(service);
    return all;
}

MaintenanceAvailability MaintenanceAvailability::probe(const MaintenanceEnvironment& env,
                                                       const QStringList& runningProcessNames)
{
    using F = MaintenanceFacility;
    // A facility without a row here is never reported by the probe, so a new enum case needs one.
    const std::pair<F, bool> facts[] = {
        {F::searchIndex, anyExists(env, {SystemServiceCommands::searchIndexTool})},
        {F::timeMachine, anyExists(env, {SystemServiceCommands::timeMachineTool})},
        {F::openWithDatabase, anyExists(env, {SystemServiceCommands::registerTool})},
        {F::resolverCache, anyExists(env, {DnsCacheFlush::resolverTool})},
        {F::mailDatabases, env.exists(env.home(UserDataCleaners::mailFolder))},
        {F::simulators, anyExists(env, {DeveloperCleaners::simulatorTool})},
        {F::homebrew, anyExists(env, DeveloperCleaners::homebrewLocations())},
        {F::permissionRepair, anyExists(env, {SystemServiceCommands::diskUtility})},
    };
    MaintenanceAvailability found;
    for (const auto& [facility, present] : facts) {
        if (present)
            found = found.with(facility);
    }
    for (RestartableService service : RestartableServices::allCases) {
        // The whole name must match, including case.
        if (runningProcessNames.contains(RestartableServices::rawValue(service)))
            found = found.withService(service);
    }
    return found;
}

MaintenanceAvailability MaintenanceAvailability::host()
{
    // The lock stays held during the probe, so a second thread waits for the result instead of
    // probing again. The mutex is not recursive: nothing called below may ask for host().
    const std::lock_guard guard(hostLock());
    if (!hostValue())
        hostValue() = probe(MaintenanceEnvironment::host(), ownProcessNames());
    return *hostValue();
}

void MaintenanceAvailability::setHost(const MaintenanceAvailability& availability)
{
    const std::lock_guard guard(hostLock());
    // If this runs before the first host() call, the real probe never takes place.
    hostValue() = availability;
}

MaintenanceAvailability MaintenanceAvailability::with(MaintenanceFacility facility) const
{
    MaintenanceAvailability changed = *this;
    // The enum value is the bit position: resolverCache is 3, so its bit is 8. Each mask has room
    // for 32 cases.
    changed.m_facilities |= bit(facility);
    return changed;
}

MaintenanceAvailability MaintenanceAvailability::without(MaintenanceFacility facility) const
{
    MaintenanceAvailability changed = *this;
    changed.m_facilities &= ~bit(facility);
    return changed;
}

MaintenanceAvailability MaintenanceAvailability::withService(RestartableService service) const
{
    MaintenanceAvailability changed = *this;
    changed.m_services |= serviceBit(service);
    return changed;
}

MaintenanceAvailability MaintenanceAvailability::withoutService(RestartableService service) const
{
    MaintenanceAvailability changed = *this;
    changed.m_services &= ~serviceBit(service);
    return changed;
}

} // namespace zelvix
