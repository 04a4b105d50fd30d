#include "SmartCarePillars.h"

#include "FileTreeWalker.h"

#include <algorithm>
#include <array>

namespace zelvix::SmartCarePillars {
namespace {

bool isReportExtension(const QString& name)
{
    static const std::array<QString, 4> extensions{QStringLiteral("ips"), QStringLiteral("crash"),
                                                   QStringLiteral("diag"), QStringLiteral("panic")};
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QString extension = name.mid(dot + 1).toLower();
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

} // namespace

CrashReports estimateCrashReports(const platform::HostPaths& paths, std::chrono::system_clock::time_point now,
                                  int olderThanDays)
{
    const auto cutoff = now - std::chrono::seconds(std::int64_t(olderThanDays) * 86'400);
    CrashReports reports;
    platform::WalkOptions options;
    options.skipHidden = true;
    options.stopAtMountPoints = true;
    platform::FileTreeWalker::walk(paths.home(QStringLiteral("Library/Logs/DiagnosticReports")), options,
                                   [&](const platform::FileEntry& entry, const auto&) {
                                       if (entry.isDirectory())
                                           return platform::WalkStep::skipChildren;
                                       if (entry.isRegularFile() && isReportExtension(entry.name) &&
                                           entry.modified < cutoff) {
                                           ++reports.count;
                                           reports.bytes += entry.sizeBytes;
                                           reports.items.push_back(
                                               platform::RemovalCandidate::of(entry, entry.sizeBytes));
                                       }
                                       return platform::WalkStep::proceed;
                                   });
    return reports;
}

Cleanup cleanup(const SmartCareServices& services)
{
    Cleanup result;
    // The caches and the Trash are measured as listed, so the figure is what a run removes.
    result.plan.caches = services.listUserCaches();
    result.caches = platform::RemovalCandidate::measuredTotal(result.plan.caches);
    result.logs = services.folders->directorySize(services.paths.home(QStringLiteral("Library/Logs")));
    for (const DiskScanItem& item : services.brokenDownloads(services.downloadsFolder))
        result.broken += item.sizeBytes;
    result.plan.trash = services.listTrash();
    result.trash = platform::TrashService::measuredTotal(result.plan.trash);
    result.messengers = services.scanMessengers();
    std::int64_t messengerBytes = 0;
    for (const MessengerAppCache& app : result.messengers)
        messengerBytes += app.totalBytes;
    result.crash = estimateCrashReports(services.paths, services.now(), crashReportAgeDays);
    result.plan.crashReports = result.crash.items;
    // The logs and the interrupted downloads stay out: the run removes neither, and the old
    // reports inside the logs are counted once.
    result.total = result.caches + result.crash.bytes + messengerBytes + result.trash;
    return result;
}

qint64 protection(const SmartCareServices& services)
{
    const QList<PersistenceScanItem> entries = services.persistenceEntries();
    return std::count_if(entries.begin(), entries.end(), [](const PersistenceScanItem& item) {
        return item.isSuspicious() || item.isOrphaned;
    });
}

Performance performance(const SmartCareServices& services)
{
    Performance result;
    std::vector<ProcessInfoEntry> largest = services.largestProcesses(processesAsked);
    if (largest.size() > std::size_t(processesProbed))
        largest.resize(processesProbed);
    const std::vector<platform::RunningApplication> running =
        largest.empty() ? std::vector<platform::RunningApplication>{}
                        : services.applications().runningApplications();
    for (const ProcessInfoEntry& entry : largest) {
        const auto app =
            std::find_if(running.begin(), running.end(),
                         [&](const platform::RunningApplication& a) { return a.pid == entry.id; });
        if (app == running.end() || app->activationPolicy != platform::ActivationPolicy::regular ||
            !app->bundleIdentifier)
            continue;
        // A paused application cannot answer and is not hung; one without a bus name cannot
        // be asked.
        if (app->isStopped || !app->busName)
            continue;
        if (!services.isUnresponsive(*app->busName, scanProbeTimeout))
            continue;
        ++result.hung;
        result.unresponsive.push_back({app->pid, app->startTime, *app->bundleIdentifier,
                                       app->localizedName.value_or(app->processName)});
    }
    const std::optional<MemoryStats> memory = services.memory();
    // What a purge would really free where the counters tell it (on Linux the clean,
    // unmapped page cache), not the inactive lists, which hold anonymous memory too.
    const std::uint64_t reclaimable =
        memory ? memory->reclaimableBytes.value_or(memory->inactiveBytes) : std::uint64_t(0);
    result.ram = reclaimable > 0 ? std::int64_t(reclaimable) : fallbackReclaimableBytes;
    return result;
}

} // namespace zelvix::SmartCarePillars
