/*
 * Carries each maintenance action from the main thread to a worker and back to one result message.
 * A public action picks a road (`run`, `runWithDynamicMessage` or `runAsync`), which refuses a key
 * already in `m_runningActions`, marks it with `beginAction`, and lets `endAction` publish the
 * outcome and release the key. A worker reports failure by throwing; the road turns the exception
 * into the error text. The manual memory purge follows the same pattern, but with its own flag and
 * an extra line for the amount freed. The sets, flags and messages are touched on the main thread
 * only, so they need no lock.
 */
#include "shared/BackgroundWork.h"
#include "dashboard/DashboardMessages.h"
#include "DashboardViewModel.h"
#include "shared/EnumCases.h"
#include "maintenance/MaintenanceActionError.h"
#include "helperlink/PrivilegedActionError.h"
#include "texts/Text.h"
#include "UserFacingError.h"

#include "cleanup/DeleteProgressThrottle.h"

#include "ErrorDescription.h"

#include <QCoreApplication>
#include <QPointer>

#include <memory>

namespace zelvix {

// The maintenance actions, their three roads and the manual memory purge.

namespace {

using Key = DashboardViewModel::ActionKey;
using M = MaintenanceCatalogue;

} // namespace

// Marks the key as running before any work is started, so a second call for it is refused from
// then on. It leaves the message alone: the previous result stays until this action reports
// something. Each call needs exactly one matching `endAction`, or the key stays blocked.
void DashboardViewModel::beginAction(ActionKey key)
{
    m_runningActions.insert(key);
    emit runningActionsChanged();
}

// The one exit of all three roads, for success and failure alike. Figures are sampled again only
// after a success.
void DashboardViewModel::endAction(ActionKey key, bool succeeded, const QString& message)
{
    setMessage(message, !succeeded);
    if (succeeded)
        refresh();
    // Released last, so whoever reacts to `runningActionsChanged` finds the result message already
    // set. Until here a new call for the same key, even from a handler of the message's signals,
    // is still refused.
    m_runningActions.remove(key);
    emit runningActionsChanged();
}

// For actions whose success text is known beforehand. A call while the key is running is dropped
// without a message; different keys may run side by side.
void DashboardViewModel::run(ActionKey key, std::function<void(MaintenanceCatalogue&)> action, QString success)
{
    if (m_runningActions.contains(key))
        return;
    beginAction(key);
    // The worker gets its own copy of the maintenance handle and never touches `this`, so the
    // model's state stays with the main thread.
    auto running = BackgroundWork::run([maintenance = m_env.maintenance, action = std::move(action)] { action(*maintenance); });
    BackgroundWork::whenDone(running, this, [this, key, success = std::move(success)](QFuture<void> work) {
            try {
                // The work is already finished, so this does not block; it is called because it
                // rethrows an exception the worker stored in the future. Without it a failed
                // action would be reported as a success.
                work.waitForFinished();
            } catch (...) {
                endAction(key, false, platform::describeError(std::current_exception()));
                return;
            }
            endAction(key, true, success);
        });
}

// Like `run`, but the success text comes from the worker. The action therefore builds its message
// off the main thread, usually from the figure the catalogue returned, and must not read the model
// while doing so.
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
                // Either yields the text or rethrows the worker's exception, so no separate wait
                // is needed.
                text = work.result();
            } catch (...) {
                endAction(key, false, platform::describeError(std::current_exception()));
                return;
            }
            endAction(key, true, text);
        });
}

// For actions that start their own work and hand back its future. `action` itself runs on the
// calling thread, so it should only start the work, not do it.
void DashboardViewModel::runAsync(ActionKey key, QString success, std::function<QFuture<void>()> action)
{
    if (m_runningActions.contains(key))
        return;
    beginAction(key);
    QFuture<void> work;
    try {
        work = action();
    } catch (...) {
        // Starting the work can throw before there is a future to wait for. The key is already
        // marked at this point, so it has to be released here or the action could not be started
        // again.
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
        return DashboardMessages::freedBytes("resultCachesClearedWithAmount"_key,
                                             "resultCachesCleared"_key, m.cleanUserCaches());
    });
}

void DashboardViewModel::emptyTrash()
{
    // A Trash of thousands of items takes a while: the action's message line says how far it
    // is, at most ten times a second, until the result replaces it.
    QPointer<DashboardViewModel> self(this);
    // Shared because `std::function` needs a copyable callable: every copy of the lambdas then
    // counts against the same throttle instead of each having its own.
    auto throttle = std::make_shared<DeleteProgressThrottle>();
    runWithDynamicMessage(Key::emptyTrash, [self, throttle](M& m) {
        const auto progress = [self, throttle](std::int64_t handled, std::int64_t total, std::int64_t freed) {
            // The flag tells the throttle that this is the last step, for example 500 of 500
            // items.
            if (!throttle->shouldPublish(handled == total))
                return;
            QString text = DashboardMessages::trashEmptyProgress(handled, total, freed);
            // The progress callback does not run on the main thread, so the text is queued to the
            // application object's thread. The application is the context, rather than the model,
            // because the model may be gone by then; `self` is tested only once the call has
            // arrived there.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self, text = std::move(text)] {
                    // A queued progress text can arrive after `endAction` has released the key. It
                    // is dropped then, so that it does not overwrite the final result.
                    if (self && self->isActionRunning(Key::emptyTrash))
                        self->setMessage(text, false);
                },
                Qt::QueuedConnection);
        };
        return DashboardMessages::freedBytes("resultTrashEmptiedWithAmount"_key,
                                             "resultTrashEmptied"_key, m.emptyTrashWithProgress(progress));
    });
}

void DashboardViewModel::cleanQuickLookCache()
{
    run(Key::cleanQuickLook, [](M& m) { m.cleanQuickLookCache(); }, t("resultQuickLookCleaned"_key));
}

void DashboardViewModel::cleanDeveloperCaches()
{
    runWithDynamicMessage(Key::cleanDeveloperCaches, [](M& m) {
        return DashboardMessages::freedBytes("resultDeveloperCachesCleanedWithAmount"_key,
                                             "resultDeveloperCachesCleaned"_key, m.cleanDeveloperCaches());
    });
}

void DashboardViewModel::cleanBrowserAICaches()
{
    runWithDynamicMessage(Key::cleanBrowserAICaches, [](M& m) {
        return DashboardMessages::freedBytes("resultBrowserAICachesCleanedWithAmount"_key,
                                             "resultBrowserAICachesNone"_key, m.cleanBrowserAICaches());
    });
}

void DashboardViewModel::cleanIncompleteDownloads()
{
    runWithDynamicMessage(Key::cleanIncompleteDownloads, [](M& m) {
        return DashboardMessages::freedBytesAndCount("resultIncompleteDownloadsCleaned"_key,
                                                     "resultIncompleteDownloadsNone"_key,
                                                     m.cleanIncompleteDownloads());
    });
}

void DashboardViewModel::cleanMetadataClutter()
{
    runWithDynamicMessage(Key::cleanMetadataClutter, [](M& m) {
        return DashboardMessages::removedCount("resultMetadataClutterCleaned"_key,
                                               "resultMetadataClutterNone"_key, m.cleanMetadataClutter());
    });
}

void DashboardViewModel::cleanDiagnosticReports()
{
    runWithDynamicMessage(Key::cleanDiagnosticReports, [](M& m) {
        return DashboardMessages::freedBytes("resultDiagnosticReportsCleanedWithAmount"_key,
                                             "resultDiagnosticReportsNone"_key, m.cleanDiagnosticReports(7));
    });
}

void DashboardViewModel::cleanEmptyDirectories()
{
    runWithDynamicMessage(Key::cleanEmptyDirectories, [](M& m) {
        return DashboardMessages::removedCount("resultEmptyDirectoriesCleaned"_key,
                                               "resultEmptyDirectoriesNone"_key, m.cleanEmptyDirectories());
    });
}

void DashboardViewModel::cleanBrokenSymlinks()
{
    runWithDynamicMessage(Key::cleanBrokenSymlinks, [](M& m) {
        return DashboardMessages::removedCount("resultBrokenSymlinksCleaned"_key,
                                               "resultBrokenSymlinksNone"_key, m.cleanBrokenSymlinks());
    });
}

void DashboardViewModel::cleanAppLeftovers()
{
    runWithDynamicMessage(Key::cleanAppLeftovers, [](M& m) {
        return DashboardMessages::freedBytesAndCount("resultAppLeftoversCleanedWithAmount"_key,
                                                     "resultAppLeftoversNone"_key, m.cleanAppLeftovers());
    });
}

void DashboardViewModel::cleanOldInstallers()
{
    runWithDynamicMessage(Key::cleanOldInstallers, [](M& m) {
        return DashboardMessages::freedBytesAndCount("resultOldInstallersCleanedWithAmount"_key,
                                                     "resultOldInstallersNone"_key,
                                                     m.cleanOldInstallersAndArchives(30));
    });
}

// "Not available" is an answer, not an error: it is returned as text and takes the success path.
// Only a failed flush throws.
void DashboardViewModel::flushDNS()
{
    // The system's one flush, which needs no root: no helper and no password.
    const QString flushed = t("resultDNSFlushed"_key);
    runWithDynamicMessage(Key::flushDNS, [flush = m_env.flushDNSCache, flushed](M&) {
        const DnsCacheFlush::Result result = flush();
        switch (result.outcome) {
        case DnsCacheFlush::Result::Outcome::flushed:
            return flushed;
        case DnsCacheFlush::Result::Outcome::notAvailable:
            return t("notAvailableOnThisSystem"_key);
        case DnsCacheFlush::Result::Outcome::failed:
            break;
        }
        // Output of nothing but whitespace counts as none: "\n" trims to an empty string and the
        // general error text is shown instead.
        const QString output = QString::fromUtf8(result.output).trimmed();
        throw MaintenanceActionError::commandFailed(output.isEmpty() ? t("errorFlushDNSFailed"_key) : output);
    });
}

// The environment is copied into the worker, which needs two of its functions and must not reach
// through the model for them. A missing indexer ends as a normal message; a cancelled or refused
// request ends as an error.
void DashboardViewModel::reindexSpotlight(const QString& volumePath)
{
    const QString started = t("resultSpotlightReindexing"_key);
    runWithDynamicMessage(Key::reindexSpotlight, [env = m_env, volumePath, started](M&) {
        // No indexer runs here: nothing to ask root for.
        if (!env.indexerInstalled())
            return t("notAvailableOnThisSystem"_key);
        // One road to root: the privileged operations choose the daemon or pkexec, and their
        // answer is what the user is told.
        const PrivilegedOperations::Outcome outcome =
            env.runPrivileged(HelperProtocol::Method::reindexVolume, {volumePath});
        switch (outcome.status) {
        case PrivilegedOperations::Outcome::Status::done:
            return started;
        case PrivilegedOperations::Outcome::Status::cancelled:
            // Thrown as its own error type, so a cancelled request is told apart from a command
            // that failed.
            throw PrivilegedActionError::userCancelled();
        case PrivilegedOperations::Outcome::Status::notAuthorized:
        case PrivilegedOperations::Outcome::Status::failed:
            break;
        }
        // The operation's own text wins whenever there is one; the general text serves only when
        // it is absent.
        throw MaintenanceActionError::commandFailed(outcome.text.value_or(t("errorReindexFailed"_key)));
    });
}

// The target is 5,000,000,000 bytes, a decimal 5 GB and not 5 GiB (5,368,709,120).
void DashboardViewModel::thinSnapshots()
{
    run(Key::thinSnapshots, [](M& m) { m.thinLocalSnapshots(thinSnapshotsTargetBytes); },
        t("resultSnapshotsThinned"_key));
}

void DashboardViewModel::rebuildLaunchServices()
{
    runAsync(Key::rebuildLaunchServices, t("resultLaunchServicesRebuilt"_key),
             [maintenance = m_env.maintenance] {
                 // The worker takes its own copy of the handle, because the enclosing lambda does
                 // not outlive `runAsync`, while the work does.
                 return BackgroundWork::run([maintenance] { maintenance->rebuildLaunchServices(); });
             });
}

void DashboardViewModel::cleanFontCache()
{
    runAsync(Key::cleanFontCache, t("resultFontCacheCleaned"_key), [maintenance = m_env.maintenance] {
        return BackgroundWork::run([maintenance] { maintenance->cleanFontCache(); });
    });
}

void DashboardViewModel::cleanIconCache()
{
    runAsync(Key::cleanIconCache, t("resultIconCacheCleaned"_key), [maintenance = m_env.maintenance] {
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
        t("resultUserPermissionsRepaired"_key));
}

void DashboardViewModel::pruneDocker()
{
    // The catalogue's text is shown as it comes, with no wording added here.
    runWithDynamicMessage(Key::pruneDocker, [](M& m) { return m.pruneDockerSystem(); });
}

void DashboardViewModel::deleteUnavailableSimulators()
{
    run(Key::deleteUnavailableSimulators, [](M& m) { m.deleteUnavailableSimulators(); },
        t("resultUnavailableSimulatorsDeleted"_key));
}

void DashboardViewModel::purgeLocalTimeMachineSnapshots()
{
    run(Key::purgeLocalTimeMachineSnapshots, [](M& m) { m.purgeLocalTimeMachineSnapshots(); },
        t("resultAPFSSnapshotsPurged"_key));
}

// All services share one key: while one restart is running, a request for another service is
// dropped as well.
void DashboardViewModel::restart(RestartableService service)
{
    // An enum variable can hold a number that names no case, for instance one converted from an
    // integer. Such a value is turned away before it reaches the catalogue or the message.
    if (!isCase(RestartableServices::allCases, service))
        return;
    run(Key::restart, [service](M& m) { m.restart(service); },
        t("resultServiceRestarted"_key, RestartableServices::rawValue(service)));
}

// Guarded by `m_isPurgingManually` instead of an action key, so it does not appear in
// `runningActions` and can run beside the maintenance actions.
void DashboardViewModel::purgeMemoryNow()
{
    if (m_isPurgingManually)
        return;
    setPurgingManually(true);
    // Taken before the purge starts, as the baseline for the amount freed. It is absent if no
    // memory sample has arrived yet.
    const std::optional<std::uint64_t> before =
        m_memory ? std::optional<std::uint64_t>(m_memory->availableBytes) : std::nullopt;
    BackgroundWork::whenDone(m_env.optimizeMemory(), this, [this, before](QFuture<MemoryOptimizationResult> purge) {
        std::optional<MemoryOptimizationResult> result;
        QString error;
        try {
            purge.waitForFinished();
            // A future can finish without a result, for example when cancelled, and reading one
            // then would be invalid. `result` stays empty and the error branch is taken.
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

// Prefers the amount the purge reports, if it is at least 1 byte; otherwise uses the growth in
// available memory since `beforeAvailable`. With 4,000,000,000 bytes before and 4,600,000,000 in
// `m_memory`, it shows 600,000,000. Without both samples, or without growth, nothing is shown and
// the previous text is left as it is.
void DashboardViewModel::reportFreedMemory(std::optional<std::uint64_t> beforeAvailable,
                                           std::optional<std::int64_t> customFreedBytes)
{
    std::int64_t amount = 0;
    if (customFreedBytes && *customFreedBytes >= 1) {
        amount = *customFreedBytes;
    } else {
        if (!beforeAvailable || !m_memory)
            return;
        // Both sides are made signed before subtracting. Available memory can shrink, and an
        // unsigned 4,000,000,000 minus 5,000,000,000 would wrap to a huge gain; here it is
        // -1,000,000,000 and the next test rejects it.
        amount = std::int64_t(m_memory->availableBytes) - std::int64_t(*beforeAvailable);
        if (amount < 1)
            return;
    }
    setLastPurgeFreedText(DashboardMessages::freedMemory(amount));
    m_env.clock->singleShot(freedTextDuration, this, [this] { setLastPurgeFreedText(std::nullopt); });
}

} // namespace zelvix
