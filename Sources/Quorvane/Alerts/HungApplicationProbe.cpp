#include "HungApplicationProbe.h"

#include "ApplicationPinger.h"
#include "RunningApplicationList.h"

#include <mutex>
#include <thread>

namespace zelvix::HungApplicationProbe {

std::vector<AlertsEnvironment::UnresponsiveApplication>
unresponsiveApplications(platform::RunningApplicationList& applications, platform::ApplicationPinger& pinger,
                         std::chrono::milliseconds timeout)
{
    std::vector<platform::RunningApplication> candidates;
    for (platform::RunningApplication& app : applications.runningApplications()) {
        if (app.activationPolicy == platform::ActivationPolicy::regular && app.busName && !app.isStopped)
            candidates.push_back(std::move(app));
    }

    std::mutex lock;
    std::vector<AlertsEnvironment::UnresponsiveApplication> silent;
    {
        // One thread a probe, so the whole probe takes one time-out however many
        // applications run; the pool's workers are not tied up waiting.
        std::vector<std::jthread> probes;
        probes.reserve(candidates.size());
        for (const platform::RunningApplication& app : candidates) {
            probes.emplace_back([&app, &pinger, &lock, &silent, timeout] {
                if (pinger.answersWithin(*app.busName, timeout))
                    return;
                const std::lock_guard guard(lock);
                silent.push_back({app.pid, app.localizedName.value_or(QStringLiteral("App"))});
            });
        }
    }
    return silent;
}

} // namespace zelvix::HungApplicationProbe
