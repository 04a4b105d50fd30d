#include "shared/BackgroundWork.h"
#include "dashboard/DashboardMessages.h"
#include "DashboardViewModel.h"
#include "shared/EnumCases.h"
#include "maintenance/MaintenanceActionError.h"
#include "helperlink/PrivilegedActionError.h"
#include "texts/Text.h"
#include "UserFacingError.h"

#include "ErrorDescription.h"

namespace zelvix {

// The maintenance actions, their three roads and the manual memory purge.

namespace {

using Key = DashboardViewModel::ActionKey;
using M = MaintenanceCatalogue;

} // namespace

void DashboardViewModel::beginAction(ActionKey key)
{
    m_runningActions.insert(key);
    emit runningActionsChanged();
}

void DashboardViewModel::endAction(ActionKey key, bool succeeded, const QString& message)
{
    setMessage(message, !succeeded);
    if (succeeded)
        refresh();
    m_runningActions.remove(key);
    emit runningActionsChanged();
}

void DashboardViewModel::run(ActionKey key, std::function<void(MaintenanceCatalogue&)> action, QString success)
{
    if (m_runningActions.contains(key))
        return;
    beginAction(key);
    auto running = BackgroundWork::run([maintenance = m_env.maintenance, action = std::move(action)] { action(*maintenance); });
    BackgroundWork::whenDone(running, this, [this, key, success = std::move(success)](QFuture<void> work) {
            try {
                work.waitForFinished();
            } catch (...) {
                endAction(key, false, platform::describeError(std::current_exception()));
                return;
            }
            endAction(key, true, success);
        });
}

void DashboardViewModel::runWithDynamicMessage(ActionKey key, std::function<QString(MaintenanceCatalogue&)> action)
{
    if (m_runningActions.contains(key))
        return;
    beginAction(key);
    auto running =
        BackgroundWork::run([maintenance = m_env.maintenance, action = std::move(action)] { return action(*maintenance); });
    BackgroundWork::whenDone(running, this, [this, key](QFuture<QString> work) {
            QString text;
            try {
                text = work.result();
            } catch (...) {
                endAction(key, false, platform::describeError(std::current_exception()));
                return;
            }
            endAction(key, true, text);
        });
}

void DashboardViewModel::runAsync(ActionKey key, QString success, std::function<QFuture<void>()> action)
{
    if (m_runningActions.contains(key))
        return;
    beginAction(key);
    QFuture<void> work;
    try {
        work = action();
    } catch (...) {
        endAction(key, false, platform::describeError(std::current_exception()));
        return;
    }
    BackgroundWork::whenDone(work, this, [this, key, success = std::move(success)](QFuture<void> done) {
        try {
            done.waitForFinished();
        } catch (...) {
            endAction(key, false, platform::describeError(std::current_exception()));
            return;
        }
        endAction(key, true, success);
    });
}

void DashboardViewModel::cleanCaches()
{
    runWithDynamicMessage(Key::cleanCaches, [](M& m) {
        return DashboardMessages::freedBytes(LocalizedKey::resultCachesClearedWithAmount,
                                             LocalizedKey::resultCachesCleared, m.cleanUserCaches());
    });
}

void DashboardViewModel::emptyTrash()
{
    runWithDynamicMessage(Key::emptyTrash, [](M& m) {
        return DashboardMessages::freedBytes(LocalizedKey::resultTrashEmptiedWithAmount,
                                             LocalizedKey::resultTrashEmptied, m.emptyTrash());
    });
}

void DashboardViewModel::cleanQuickLookCache()
{
    run(Key::cleanQuickLook, [](M& m) { m.cleanQuickLookCache(); }, t(LocalizedKey::resultQuickLookCleaned));
}

void DashboardViewModel::cleanDeveloperCaches()
{
    runWithDynamicMessage(Key::cleanDeveloperCaches, [](M& m) {
        return DashboardMessages::freedBytes(LocalizedKey::resultDeveloperCachesCleanedWithAmount,
                                             LocalizedKey::resultDeveloperCachesCleaned, m.cleanDeveloperCaches());
    });
}

void DashboardViewModel::cleanBrowserAICaches()
{
    runWithDynamicMessage(Key::cleanBrowserAICaches, [](M& m) {
        return DashboardMessages::freedBytes(LocalizedKey::resultBrowserAICachesCleanedWithAmount,
                                             LocalizedKey::resultBrowserAICachesNone, m.cleanBrowserAICaches());
    });
}

void DashboardViewModel::cleanIncompleteDownloads()
{
    runWithDynamicMessage(Key::cleanIncompleteDownloads, [](M& m) {
        return DashboardMessages::freedBytesAndCount(LocalizedKey::resultIncompleteDownloadsCleaned,
                                                     LocalizedKey::resultIncompleteDownloadsNone,
                                                     m.cleanIncompleteDownloads());
    });
}

void DashboardViewModel::cleanMetadataClutter()
{
    runWithDynamicMessage(Key::cleanMetadataClutter, [](M& m) {
        return DashboardMessages::removedCount(LocalizedKey::resultMetadataClutterCleaned,
                                               LocalizedKey::resultMetadataClutterNone, m.cleanMetadataClutter());
    });
}

void DashboardViewModel::cleanDiagnosticReports()
{
    runWithDynamicMessage(Key::cleanDiagnosticReports, [](M& m) {
        return DashboardMessages::freedBytes(LocalizedKey::resultDiagnosticReportsCleanedWithAmount,
                                             LocalizedKey::resultDiagnosticReportsNone, m.cleanDiagnosticReports(7));
    });
}

void DashboardViewModel::cleanEmptyDirectories()
{
    runWithDynamicMessage(Key::cleanEmptyDirectories, [](M& m) {
        return DashboardMessages::removedCount(LocalizedKey::resultEmptyDirectoriesCleaned,
                                               LocalizedKey::resultEmptyDirectoriesNone, m.cleanEmptyDirectories());
    });
}

void DashboardViewModel::cleanBrokenSymlinks()
{
    runWithDynamicMessage(Key::cleanBrokenSymlinks, [](M& m) {
        return DashboardMessages::removedCount(LocalizedKey::resultBrokenSymlinksCleaned,
                                               LocalizedKey::resultBrokenSymlinksNone, m.cleanBrokenSymlinks());
    });
}

void DashboardViewModel::cleanAppLeftovers()
{
    runWithDynamicMessage(Key::cleanAppLeftovers, [](M& m) {
        return DashboardMessages::freedBytesAndCount(LocalizedKey::resultAppLeftoversCleanedWithAmount,
                                                     LocalizedKey::resultAppLeftoversNone, m.cleanAppLeftovers());
    });
}

void DashboardViewModel::cleanOldInstallers()
{
    runWithDynamicMessage(Key::cleanOldInstallers, [](M& m) {
        return DashboardMessages::freedBytesAndCount(LocalizedKey::resultOldInstallersCleanedWithAmount,
                                                     LocalizedKey::resultOldInstallersNone,
                                                     m.cleanOldInstallersAndArchives(30));
    });
}

void DashboardViewModel::flushDNS()
{
    // The system's one flush, which needs no root: no helper and no password.
    const QString flushed = t(LocalizedKey::resultDNSFlushed);
    runWithDynamicMessage(Key::flushDNS, [flush = m_env.flushDNSCache, flushed](M&) {
        const DnsCacheFlush::Result result = flush();
        switch (result.outcome) {
        case DnsCacheFlush::Result::Outcome::flushed:
            return flushed;
        case DnsCacheFlush::Result::Outcome::notAvailable:
            return t(LocalizedKey::notAvailableOnThisSystem);
        case DnsCacheFlush::Result::Outcome::failed:
            break;
        }
        const QString output = QString::fromUtf8(result.output).trimmed();
        throw MaintenanceActionError::commandFailed(output.isEmpty() ? t(LocalizedKey::errorFlushDNSFailed) : output);
    });
}

void DashboardViewModel::reindexSpotlight(const QString& volumePath)
{
    const QString started = t(LocalizedKey::resultSpotlightReindexing);
    runWithDynamicMessage(Key::reindexSpotlight, [env = m_env, volumePath, started](M&) {
        // No indexer runs here: nothing to ask root for.
        if (!env.indexerInstalled())
            return t(LocalizedKey::notAvailableOnThisSystem);
        // One road to root: the privileged operations choose the daemon or pkexec, and their
        // answer is what the user is told.
        const PrivilegedOperations::Outcome outcome =
            env.runPrivileged(HelperProtocol::Method::reindexVolume, {volumePath});
        switch (outcome.status) {
        case PrivilegedOperations::Outcome::Status::done:
            return started;
        case PrivilegedOperations::Outcome::Status::cancelled:
            throw PrivilegedActionError::userCancelled();
        case PrivilegedOperations::Outcome::Status::notAuthorized:
        case PrivilegedOperations::Outcome::Status::failed:
            break;
        }
        throw MaintenanceActionError::commandFailed(outcome.text.value_or(t(LocalizedKey::errorReindexFailed)));
    });
}

void DashboardViewModel::thinSnapshots()
{
    run(Key::thinSnapshots, [](M& m) { m.thinLocalSnapshots(thinSnapshotsTargetBytes); },
        t(LocalizedKey::resultSnapshotsThinned));
}

void DashboardViewModel::rebuildLaunchServices()
{
    runAsync(Key::rebuildLaunchServices, t(LocalizedKey::resultLaunchServicesRebuilt),
             [maintenance = m_env.maintenance] {
                 return BackgroundWork::run([maintenance] { maintenance->rebuildLaunchServices(); });
             });
}

void DashboardViewModel::cleanFontCache()
{
    runAsync(Key::cleanFontCache, t(LocalizedKey::resultFontCacheCleaned), [maintenance = m_env.maintenance] {
        return BackgroundWork::run([maintenance] { maintenance->cleanFontCache(); });
    });
}

void DashboardViewModel::cleanIconCache()
{
    runAsync(Key::cleanIconCache, t(LocalizedKey::resultIconCacheCleaned), [maintenance = m_env.maintenance] {
        return BackgroundWork::run([maintenance] { maintenance->cleanIconCache(); });
    });
}

void DashboardViewModel::vacuumMail()
{
    runWithDynamicMessage(Key::vacuumMail, [](M& m) { return DashboardMessages::vacuumMail(m.vacuumMailDatabases()); });
}

void DashboardViewModel::resetSimulators()
{
    runWithDynamicMessage(Key::resetSimulators,
                          [](M& m) { return DashboardMessages::simulatorsReset(m.resetXcodeSimulators()); });
}

void DashboardViewModel::cleanHomebrew()
{
    runWithDynamicMessage(Key::cleanHomebrew, [](M& m) { return DashboardMessages::homebrewCleaned(m.cleanHomebrew()); });
}

void DashboardViewModel::cleanPackageManagerCaches()
{
    runWithDynamicMessage(Key::cleanPackageManagerCaches, [](M& m) {
        return DashboardMessages::packageManagerCachesCleaned(m.cleanPackageManagerCaches());
    });
}

void DashboardViewModel::repairUserPermissions()
{
    run(Key::repairUserPermissions, [](M& m) { m.repairUserPermissions(); },
        t(LocalizedKey::resultUserPermissionsRepaired));
}

void DashboardViewModel::pruneDocker()
{
    runWithDynamicMessage(Key::pruneDocker, [](M& m) { return m.pruneDockerSystem(); });
}

void DashboardViewModel::deleteUnavailableSimulators()
{
    run(Key::deleteUnavailableSimulators, [](M& m) { m.deleteUnavailableSimulators(); },
        t(LocalizedKey::resultUnavailableSimulatorsDeleted));
}

void DashboardViewModel::purgeLocalTimeMachineSnapshots()
{
    run(Key::purgeLocalTimeMachineSnapshots, [](M& m) { m.purgeLocalTimeMachineSnapshots(); },
        t(LocalizedKey::resultAPFSSnapshotsPurged));
}

void DashboardViewModel::restart(RestartableService service)
{
    if (!isCase(RestartableServices::allCases, service))
        return;
    run(Key::restart, [service](M& m) { m.restart(service); },
        t(LocalizedKey::resultServiceRestarted, RestartableServices::rawValue(service)));
}

void DashboardViewModel::purgeMemoryNow()
{
    if (m_isPurgingManually)
        return;
    setPurgingManually(true);
    const std::optional<std::uint64_t> before =
        m_memory ? std::optional<std::uint64_t>(m_memory->availableBytes) : std::nullopt;
    BackgroundWork::whenDone(m_env.optimizeMemory(), this, [this, before](QFuture<MemoryOptimizationResult> purge) {
        std::optional<MemoryOptimizationResult> result;
        QString error;
        try {
            purge.waitForFinished();
            if (purge.resultCount() > 0)
                result = purge.result();
        } catch (...) {
            error = platform::describeError(std::current_exception());
        }
        if (result) {
            refresh();
            reportFreedMemory(before, result->freedBytes);
            setMessage(DashboardMessages::purgeResult(*result), false);
        } else {
            setMessage(error, true);
        }
        setPurgingManually(false);
    });
}

void DashboardViewModel::reportFreedMemory(std::optional<std::uint64_t> beforeAvailable,
                                           std::optional<std::int64_t> customFreedBytes)
{
    std::int64_t amount = 0;
    if (customFreedBytes && *customFreedBytes >= 1) {
        amount = *customFreedBytes;
    } else {
        if (!beforeAvailable || !m_memory)
            return;
        amount = std::int64_t(m_memory->availableBytes) - std::int64_t(*beforeAvailable);
        if (amount < 1)
            return;
    }
    setLastPurgeFreedText(DashboardMessages::freedMemory(amount));
    m_env.clock->singleShot(freedTextDuration, this, [this] { setLastPurgeFreedText(std::nullopt); });
}

} // namespace zelvix
