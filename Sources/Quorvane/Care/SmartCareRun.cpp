#include "SmartCareRun.h"


#include <algorithm>

namespace zelvix::SmartCareRun {
namespace {

std::int64_t orNothing(const std::function<std::int64_t()>& clean)
{
    try {
        return clean();
    } catch (...) {
        return 0;
    }
}

} // namespace

std::int64_t cleanCaches(const SmartCareServices& services, const SmartCarePlan& plan)
{
    return orNothing([&] { return services.cleanUserCaches(plan.caches); });
}

std::int64_t cleanCrashReports(const SmartCareServices& services, const SmartCarePlan& plan)
{
    return orNothing([&] { return services.cleanCrashReports(plan.crashReports); });
}

std::int64_t cleanMessengers(const SmartCareServices& services, const std::vector<MessengerAppCache>& apps)
{
    return orNothing([&] { return services.cleanMessengers(apps); });
}

std::int64_t emptyTrash(const SmartCareServices& services, const SmartCarePlan& plan)
{
    return orNothing([&] { return services.emptyTrash(plan.trash); });
}

int closeUnresponsive(const SmartCareServices& services, const std::vector<UnresponsiveApplication>& named,
                      const Timing& timing)
{
    if (named.empty())
        return 0;
    platform::RunningApplicationList& list = services.applications();
    const std::vector<platform::RunningApplication> running = list.runningApplications();
    int closed = 0;
    for (const UnresponsiveApplication& wanted : named) {
        const auto app =
            std::find_if(running.begin(), running.end(), [&](const platform::RunningApplication& a) {
                return a.pid == wanted.pid && a.startTime == wanted.startTime &&
                       a.bundleIdentifier.value_or(QString()) == wanted.bundleIdentifier;
            });
        // Gone, replaced, paused or no longer askable: left alone.
        if (app == running.end() || app->isStopped || !app->busName)
            continue;
        if (!services.isUnresponsive(*app->busName, timing.probeTimeout))
            continue;
        const auto ended = [&] { return list.isTerminated(*app); };
        if (list.terminate(*app) && services.waitFor(ended, timing.quitGrace)) {
            ++closed;
            continue;
        }
        if (list.forceTerminate(*app) && services.waitFor(ended, timing.forceGrace))
            ++closed;
    }
    return closed;
}

std::int64_t tuneUp(const SmartCareServices& services)
{
    const std::int64_t freed = orNothing(services.optimizeMemory);
    try {
        services.flushDNS();
    } catch (...) {
    }
    services.playCompletionSound();
    return freed;
}

} // namespace zelvix::SmartCareRun
