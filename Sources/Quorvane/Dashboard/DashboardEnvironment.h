#pragma once

#include "DnsCacheFlush.h"
#include "helperlink/PrivilegedOperations.h"

#include "dashboard/DashboardClock.h"
#include "dashboard/DashboardCollectors.h"
#include "dashboard/MaintenanceCatalogue.h"
#include "monitoring/MemoryOptimizationResult.h"
#include "ProcessPriority.h"
#include "ProcessSignaller.h"
#include "RunningApplicationList.h"

#include <QFuture>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace zelvix {

/// Everything the dashboard state samples, asks and acts through. `host()` is this
/// machine's; tests build one from fakes. The shared services are kept alive by the work
/// that uses them, so a worker still running when the dashboard state goes never touches
/// a released service.
struct DashboardEnvironment
{
    std::shared_ptr<DashboardCollectors> collectors;
    std::shared_ptr<MaintenanceCatalogue> maintenance;
    std::shared_ptr<platform::RunningApplicationList> applications;
    std::shared_ptr<platform::ProcessSignaller> signaller;
    std::shared_ptr<platform::ProcessPriority> priority;
    std::shared_ptr<DashboardClock> clock;

    /// The responsiveness probe of one application (main thread): true when it did not
    /// answer within the time-out.
    std::function<QFuture<bool>(const platform::RunningApplication& application, double timeoutSeconds)>
        isUnresponsive;
    /// The memory purge; the future ends on the main thread's side of a worker.
    std::function<QFuture<MemoryOptimizationResult>()> optimizeMemory;
    /// The system's one DNS flush (`DnsCacheFlush`), which needs no root. Called on a worker.
    std::function<DnsCacheFlush::Result()> flushDNSCache;
    /// Whether the indexer the re-index asks is installed. Called on a worker.
    std::function<bool()> indexerInstalled;
    /// A typed operation of the helper (`PrivilegedOperations`: the daemon while it is
    /// installed, else the helper once under pkexec); blocks. Called on a worker.
    std::function<PrivilegedOperations::Outcome(HelperProtocol::Method, const QStringList&)> runPrivileged;
    /// Whether a process started from a terminal: its parent or an ancestor runs a
    /// terminal emulator. Called on a worker.
    std::function<bool(qint32 parentPid)> isTerminalChild;
    /// The user's protected process names (main thread).
    std::function<QStringList()> protectedProcessNames;
    /// The sound of quitting hung applications; may be empty.
    std::function<void()> playPoofSound;

    static DashboardEnvironment host();
};

} // namespace zelvix
