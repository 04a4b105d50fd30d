#include "HungApplicationProbe.h"

#include "RunningApplicationList.h"

#include <mutex>
#include <thread>

namespace zelvix::HungApplicationProbe {

std::vector<AlertsEnvironment::UnresponsiveApplication>
unresponsiveApplications(platform::RunningApplicationList& applications,
                         UnresponsiveAppDetector::Pingers pingers, std::chrono::milliseconds timeout)
{
    std::vector<platform::RunningApplication> candidates;
    for (platform::RunningApplication& app : applications.runningApplications()) {
        if (UnresponsiveAppDetector::canAsk(app))
            candidates.push_back(std::move(app));
    }

    const double seconds = std::chrono::duration<double>(timeout).count();
    std::mutex lock;
    std::vector<AlertsEnvironment::UnresponsiveApplication> silent;
    {
        // One thread a probe, so the whole probe takes one time-out however many
        // applications run; the pool's workers are not tied up waiting.
        std::vector<std::jthread> probes;
        probes.reserve(candidates.size());
        for (const platform::RunningApplication& app : candidates) {
            probes.emplace_back([&app, pingers, &lock, &silent, seconds] {
                if (!UnresponsiveAppDetector::isUnresponsiveNow(app, seconds, pingers))
                    return;
                const std::lock_guard guard(lock);
                silent.push_back({app.pid, app.localizedName.value_or(QStringLiteral("App"))});
            });
        }
    }
    return silent;
}

} // namespace zelvix::HungApplicationProbe
