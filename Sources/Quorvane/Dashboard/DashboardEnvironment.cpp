/*
 * Assembles the dashboard's environment for the running machine. The collectors and the
 * maintenance catalogue are created here and owned by the environment, while the process-wide
 * services are lent through non-owning pointers. The remaining members are lambdas that forward to
 * static functions or shared objects, so their work happens when they are called, not while the
 * environment is built.
 */
#include "DashboardEnvironment.h"

#include "DashboardViewModel.h"
#include "helperlink/PrivilegedOperations.h"
#include "HelperProtocol.h"
#include "ToolRunner.h"
#include "dashboard/HostDashboardCollectors.h"
#include "dashboard/HostMaintenanceCatalogue.h"
#include "monitoring/MemoryOptimizer.h"
#include "RunningDesktopApplications.h"
#include "preferences/Settings.h"
#include "monitoring/SmartProcessGuardian.h"
#include "applife/SoundEffects.h"
#include "maintenance/SystemServiceCommands.h"
#include "UnresponsiveAppDetector.h"

#include <QFileInfo>

namespace zelvix {
namespace {

/// A process-wide service handed out without ownership.
template <typename T> std::shared_ptr<T> unowned(T& service)
{
    // The empty deleter keeps the last shared_ptr copy from destroying the service. The reference
    // count thus does not extend its life: the service must outlive every copy.
    return std::shared_ptr<T>(&service, [](T*) {});
}

} // namespace

DashboardEnvironment DashboardEnvironment::host()
{
    DashboardEnvironment env;
    env.collectors = std::make_shared<HostDashboardCollectors>();
    env.maintenance = std::make_shared<HostMaintenanceCatalogue>();
    env.applications = unowned(RunningDesktopApplications::shared());
    env.signaller = unowned(platform::ProcessSignaller::system());
    env.priority = unowned(platform::ProcessPriority::system());
    env.clock = unowned(DashboardClock::system());
    env.isUnresponsive = [](const platform::RunningApplication& application, double timeout) {
        return UnresponsiveAppDetector::isUnresponsive(application, timeout);
    };
    env.optimizeMemory = [] { return MemoryOptimizer::optimizeMemory(); };
    env.flushDNSCache = [] { return DnsCacheFlush::run(platform::ToolRunner::system()); };
    // Checked anew on each call; a missing file gives false, as does one without execute
    // permission.
    env.indexerInstalled = [] { return QFileInfo(SystemServiceCommands::searchIndexTool).isExecutable(); };
    env.runPrivileged = [](HelperProtocol::Method method, const QStringList& arguments) {
        return PrivilegedOperations::system().perform(method, arguments);
    };
    env.isTerminalChild = [](qint32 parentPid) { return SmartProcessGuardian::isTerminalChild(parentPid); };
    // Reads the settings on each call, so a later change to the list is picked up.
    env.protectedProcessNames = [] { return Settings::shared().protectedProcessNames(); };
    env.playPoofSound = [] { SoundEffects::playPoofSound(); };
    return env;
}

} // namespace zelvix
