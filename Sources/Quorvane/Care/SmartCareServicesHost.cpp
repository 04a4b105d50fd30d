/*
 * Connects the smart care services to the real machine by filling each entry with a small lambda
 * around the neighbour that does the work. The lambdas do nothing until called, so building the
 * services starts no scan or removal. Listing and removal of caches, crash reports and Trash are
 * set apart, so that the same code can be pointed at another environment.
 */
#include "maintenance/CacheCleaners.h"
#include "cleanup/DiskScanner.h"
#include "FileRemover.h"
#include "monitoring/MemoryOptimizer.h"
#include "sweepers/MessengersCacheSweeper.h"
#include "network/NetworkDoctorService.h"
#include "PersistenceScanner.h"
#include "monitoring/ProcessList.h"
#include "RunningDesktopApplications.h"
#include "SmartCareServices.h"
#include "applife/SoundEffects.h"
#include "SystemCachesDeepCleaner.h"
#include "applife/SystemSoundPlayer.h"
#include "monitoring/SystemStats.h"
#include "TrashService.h"
#include "UnresponsiveAppDetector.h"
#include "UserFolders.h"

#include <thread>

namespace zelvix {

// The condition is tested before the clock, so one that already holds succeeds even with a limit
// of zero, and it gets a last test after the final sleep. With a limit of 120 ms and a quick
// condition the tests fall at about 0, 50, 100 and 150 ms, so the wait can overrun the limit
// slightly.
bool SmartCareServices::pollUntil(const std::function<bool()>& condition, std::chrono::milliseconds limit)
{
    // The steady clock keeps the wait's length independent of changes to the system time.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

// Replaces five entries and leaves the others as they were. The lambdas capture copies, so `env`
// itself need not outlive the call.
void SmartCareServices::useRemovalsOf(const MaintenanceEnvironment& env)
{
    listTrash = [trash = env.trash] { return trash->entries(); };
    listUserCaches = [env] { return CacheCleaners(env).listUserCaches(); };
    cleanUserCaches = [env](const std::vector<platform::RemovalCandidate>& listed) {
        return CacheCleaners(env).removeListed(listed).removedBytes;
    };
    cleanCrashReports = [home = env.paths.homeDirectory()](const std::vector<platform::RemovalCandidate>& listed) {
        return platform::FileRemover::removeAllIfUnchanged(listed, home).removedBytes;
    };
    emptyTrash = [](const std::vector<platform::TrashEntry>& listed) {
        return platform::TrashService::removeEntries(listed).removedBytes;
    };
}

SmartCareServices SmartCareServices::host()
{
    SmartCareServices services;
    services.paths = platform::HostPaths::real();
    // Derived from `paths`, which therefore has to be set first.
    services.downloadsFolder = platform::UserFolders(services.paths).path(platform::UserFolder::downloads);
    services.folders = std::make_shared<StorageLensFolderMeasure>();
    services.brokenDownloads = [](const QString& folder) {
        return DiskScanner().findBrokenDownloads(folder);
    };
    services.scanMessengers = [] {
        return MessengersCacheSweeper(MessengersCacheSweeper::Environment::host()).scanMessengers();
    };
    services.cleanMessengers = [](const std::vector<MessengerAppCache>& apps) {
        return MessengersCacheSweeper(MessengersCacheSweeper::Environment::host())
            .cleanSelectedCaches(apps)
            .freedBytes;
    };
    services.persistenceEntries = [] { return PersistenceScanner().scanAllSynchronously(); };
    services.largestProcesses = [](int limit) {
        return ProcessList::shared().top(ProcessSortMode::memory, limit);
    };
    // The return type is spelled out because a deduced one would drop the reference.
    services.applications = []() -> platform::RunningApplicationList& {
        return RunningDesktopApplications::shared();
    };
    services.isUnresponsive = [](const QString& busName, double timeout) {
        return UnresponsiveAppDetector::isUnresponsiveNow(busName, timeout);
    };
    services.memory = [] { return SystemStats::memory(); };
    services.useRemovalsOf(MaintenanceEnvironment::host());
    services.optimizeMemory = [] {
        // The reading has to be taken before the optimiser runs, as it is the baseline for the
        // freed amount; without a reading the baseline is 0.
        const std::optional<MemoryStats> before = SystemStats::memory();
        // `result()` blocks the calling thread until the optimiser has finished.
        const MemoryOptimizationResult result = MemoryOptimizer::optimizeMemory().result();
        return result.provenFreedBytes(before ? before->availableBytes : 0);
    };
    services.flushDNS = [] {
        SystemCachesDeepCleaner::shared().flushDNSCache();
        NetworkDoctorService::system().flushDNS();
    };
    services.playCompletionSound = [] {
        SoundEffects::playPoofSound();
        SystemSoundPlayer::system().beep();
    };
    services.now = [] { return std::chrono::system_clock::now(); };
    services.waitFor = &SmartCareServices::pollUntil;
    return services;
}

} // namespace zelvix
