/*
 * Works out which optional tools, databases and running services this machine has, as a value made
 * of two bit sets. `probe` derives it from file checks and a list of process names. `host()` runs
 * that at most once and keeps the answer in a static value under a mutex, where `setHost` can put
 * another. The `with` and `without` methods leave their object alone and return a changed copy.
 */
#include "shared/HostAvailability.h"

#include "ConfigurationProfilesAuditor.h"
#include "maintenance/DeveloperCleaners.h"
#include "DnsCacheFlush.h"
#include "maintenance/MaintenanceEnvironment.h"
#include "ProcessTable.h"
#include "SystemExtensionsAuditor.h"
#include "maintenance/SystemServiceCommands.h"
#include "TCCAuditor.h"
#include "maintenance/UserDataCleaners.h"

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

// Kernel threads and other users' processes are left out. A failed snapshot gives an empty list,
// so the probe then finds no restartable service.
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

std::mutex& hostLock()
{
    static std::mutex lock;
    return lock;
}

// Returns a reference to the shared value, so a caller must hold `hostLock()` for as long as it
// uses it.
std::optional<HostAvailability>& hostValue()
{
    static std::optional<HostAvailability> value;
    return value;
}

} // namespace

HostAvailability HostAvailability::everything()
{
    HostAvailability all;
    for (HostFacility facility : HostFacilities::allCases)
        all = all.with(facility);
    for (RestartableService service : RestartableServices::allCases)
        all = all.withService(service);
    return all;
}

HostAvailability HostAvailability::probe(const MaintenanceEnvironment& env,
                                         const QStringList& runningProcessNames)
{
    using F = HostFacility;
    // Where an entry names several places, one is enough: a privacy database in either the system
    // or the home location sets `privacyGrants`.
    const std::pair<F, bool> facts[] = {
        {F::searchIndex, anyExists(env, {SystemServiceCommands::searchIndexTool})},
        {F::timeMachine, anyExists(env, {SystemServiceCommands::timeMachineTool})},
        {F::openWithDatabase, anyExists(env, {SystemServiceCommands::registerTool})},
        {F::resolverCache, anyExists(env, {DnsCacheFlush::resolverTool})},
        {F::mailDatabases, env.exists(env.home(UserDataCleaners::mailFolder))},
        {F::simulators, anyExists(env, {DeveloperCleaners::simulatorTool})},
        {F::homebrew, anyExists(env, DeveloperCleaners::homebrewLocations())},
        {F::permissionRepair, anyExists(env, {SystemServiceCommands::diskUtility})},
        {F::privacyGrants,
         anyExists(env, {TCCAuditor::systemDatabase}) || env.exists(env.home(TCCAuditor::userDatabase))},
        {F::extensionBundles, anyExists(env, {SystemExtensionsAuditor::kernelExtensionsFolder,
                                              SystemExtensionsAuditor::systemExtensionsFolder})},
        {F::configurationProfiles, anyExists(env, {ConfigurationProfilesAuditor::profilesFolder,
                                                   ConfigurationProfilesAuditor::profilesTool})},
    };
    HostAvailability found;
    for (const auto& [facility, present] : facts) {
        if (present)
            found = found.with(facility);
    }
    for (RestartableService service : RestartableServices::allCases) {
        // An exact, case-sensitive match on the whole process name; a name listed twice makes no
        // difference.
        if (runningProcessNames.contains(RestartableServices::rawValue(service)))
            found = found.withService(service);
    }
    return found;
}

HostAvailability HostAvailability::host()
{
    const std::lock_guard guard(hostLock());
    // The probe runs with the lock held, so simultaneous first callers wait for one result instead
    // of each probing. A tool installed later is not noticed, because the value is kept.
    if (!hostValue())
        hostValue() = probe(MaintenanceEnvironment::host(), ownProcessNames());
    return *hostValue();
}

void HostAvailability::setHost(const HostAvailability& availability)
{
    const std::lock_guard guard(hostLock());
    // Called before the first `host()`, this means the probe does not run at all.
    hostValue() = availability;
}

HostAvailability HostAvailability::with(HostFacility facility) const
{
    HostAvailability changed = *this;
    changed.m_facilities |= bit(facility);
    return changed;
}

HostAvailability HostAvailability::without(HostFacility facility) const
{
    HostAvailability changed = *this;
    // Clears only the given facility: with bits 0110 and a facility bit of 0010, 0100 remains.
    // Removing an absent one changes nothing.
    changed.m_facilities &= ~bit(facility);
    return changed;
}

HostAvailability HostAvailability::withService(RestartableService service) const
{
    HostAvailability changed = *this;
    changed.m_services |= serviceBit(service);
    return changed;
}

HostAvailability HostAvailability::withoutService(RestartableService service) const
{
    HostAvailability changed = *this;
    changed.m_services &= ~serviceBit(service);
    return changed;
}

} // namespace zelvix
