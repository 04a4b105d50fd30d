/*
 * Stands in for the real maintenance commands so a test can decide their outcome and watch when
 * and how often they run. Each override passes its own name and a preset result to one shared
 * path, which counts the call, optionally blocks on a semaphore, then throws or returns the
 * result. Overrides with an argument store it first. A mutex guards the counts and the recorded
 * arguments, since commands may run on a worker while the test thread reads.
 */
#pragma once

#include "maintenance/MaintenanceActionError.h"
#include "dashboard/MaintenanceCatalogue.h"

#include <QHash>
#include <QMutex>
#include <QSemaphore>

#include <atomic>
#include <optional>
#include <vector>

namespace zelvix::test {

/// A maintenance catalogue with scripted results. A held command blocks its worker until
/// released; a failing one throws `MaintenanceActionError`. Counts calls per command.
class ScriptedMaintenance final : public MaintenanceCatalogue
{
public:
    // Preset results are copied as the command is entered, so changing one while a command is held
    // does not alter what that command returns. Set them before starting the command.
    std::int64_t bytes = 0;
    CleanupResult cleanup;
    ItemCount count = 0;
    QString dockerOutput;
    // Read only after the gate, unlike the results: a failure set before `release()` still makes a
    // command that is already held throw.
    std::optional<QString> failure;
    // Shared by the two commands that take a number of days, in the order they were called.
    std::vector<int> dayArguments;
    std::vector<std::int64_t> snapshotTargets;
    std::vector<RestartableService> restarted;

    /// Makes every command wait for `release()`.
    void hold() { m_held = true; }
    // Hands out 1000 permits and leaves the hold set, so each later command still takes one permit
    // and passes without blocking until they are used up.
    void release() { m_gate.release(1000); }
    int calls(const QString& name) const { QMutexLocker lock(&m_mutex); return m_calls.value(name); }
    int totalCalls() const
    {
        QMutexLocker lock(&m_mutex);
        int total = 0;
        for (int n : m_calls)
            total += n;
        return total;
    }

    std::int64_t cleanUserCaches() override { return enter("cleanUserCaches", bytes); }
    std::int64_t emptyTrash() override { return enter("emptyTrash", bytes); }
    void cleanQuickLookCache() override { enter("cleanQuickLookCache", 0); }
    std::int64_t cleanDeveloperCaches() override { return enter("cleanDeveloperCaches", bytes); }
    std::int64_t cleanBrowserAICaches() override { return enter("cleanBrowserAICaches", bytes); }
    CleanupResult cleanIncompleteDownloads() override { return enter("cleanIncompleteDownloads", cleanup); }
    ItemCount cleanMetadataClutter() override { return enter("cleanMetadataClutter", count); }
    std::int64_t cleanDiagnosticReports(int days) override
    {
        // Stored before the call is counted, so a test that sees the count rise finds the argument
        // already there.
        record([&] { dayArguments.push_back(days); });
        return enter("cleanDiagnosticReports", bytes);
    }
    ItemCount cleanEmptyDirectories() override { return enter("cleanEmptyDirectories", count); }
    ItemCount cleanBrokenSymlinks() override { return enter("cleanBrokenSymlinks", count); }
    CleanupResult cleanAppLeftovers() override { return enter("cleanAppLeftovers", cleanup); }
    CleanupResult cleanOldInstallersAndArchives(int days) override
    {
        record([&] { dayArguments.push_back(days); });
        return enter("cleanOldInstallersAndArchives", cleanup);
    }
    void thinLocalSnapshots(std::int64_t target) override
    {
        record([&] { snapshotTargets.push_back(target); });
        enter("thinLocalSnapshots", 0);
    }
    void rebuildLaunchServices() override { enter("rebuildLaunchServices", 0); }
    void cleanFontCache() override { enter("cleanFontCache", 0); }
    void cleanIconCache() override { enter("cleanIconCache", 0); }
    CleanupResult vacuumMailDatabases() override { return enter("vacuumMailDatabases", cleanup); }
    std::int64_t resetXcodeSimulators() override { return enter("resetXcodeSimulators", bytes); }
    std::int64_t cleanHomebrew() override { return enter("cleanHomebrew", bytes); }
    std::int64_t cleanPackageManagerCaches() override { return enter("cleanPackageManagerCaches", bytes); }
    void repairUserPermissions() override { enter("repairUserPermissions", 0); }
    QString pruneDockerSystem() override { return enter("pruneDockerSystem", dockerOutput); }
    void deleteUnavailableSimulators() override { enter("deleteUnavailableSimulators", 0); }
    void purgeLocalTimeMachineSnapshots() override { enter("purgeLocalTimeMachineSnapshots", 0); }
    void restart(RestartableService service) override
    {
        record([&] { restarted.push_back(service); });
        enter("restart", 0);
    }

private:
    // Runs `fn` under the mutex and lets go on return. `fn` must not call `enter` or `calls`,
    // because the mutex is not recursive and would deadlock.
    template <typename Fn> void record(Fn fn)
    {
        QMutexLocker lock(&m_mutex);
        fn();
    }

    template <typename T> T enter(const char* name, T value)
    {
        {
            QMutexLocker lock(&m_mutex);
            // Counted before the gate, so a test can wait for `calls(name)` to reach 1 and know
            // the command has begun while it is still held. The lock ends with this block; keeping
            // it across the wait would block `calls` too.
            m_calls[QString::fromLatin1(name)] += 1;
        }
        if (m_held)
            m_gate.acquire();
        if (failure)
            throw MaintenanceActionError::commandFailed(*failure);
        return value;
    }

    mutable QMutex m_mutex;
    QHash<QString, int> m_calls;
    // Atomic because a worker reads it outside the mutex.
    std::atomic<bool> m_held{false};
    QSemaphore m_gate;
};

} // namespace zelvix::test
