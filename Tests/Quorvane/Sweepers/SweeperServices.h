/*
 * Builds the services that the three card models take, all over one fixture. Each factory fills an
 * environment with the fixture's paths and runner, hands it to a shared worker object and adds a
 * callback that counts sounds. The environments keep raw pointers to the runner, so this object
 * has to outlive the models made from it.
 */
#pragma once

#include "SweeperFixture.h"

#include "SpotlightIndexDoctorScreenModel.h"
#include "SystemCachesCleanerScreenModel.h"
#include "TimeMachineExclusionScreenModel.h"

#include <atomic>
#include <memory>

namespace zelvix::test {

/// The three sweeper cards' services over one fixture host: fake tools, a fixed clock, no
/// pause, and counted sounds.
struct SweeperServices
{
    SweeperFixture fx;
    // One counter for the three cards. Each callback holds its own share of it, so the counter
    // stays valid as long as a callback does.
    std::shared_ptr<std::atomic<int>> sounds = std::make_shared<std::atomic<int>>(0);

    std::function<void()> countSound() const
    {
        return [sounds = sounds] { ++*sounds; };
    }

    // A null runner selects the fixture's fake one; null desktop caches are handed on as null.
    SystemCachesCleanerScreenModel::Services cache(platform::DesktopCacheRefresher* desktopCaches = nullptr,
                                                   platform::ToolRunner* runner = nullptr) const
    {
        SystemCachesDeepCleaner::Environment env;
        env.paths = fx.paths();
        env.runner = runner ? runner : &fx.runner;
        env.desktopCaches = desktopCaches;
        env.now = [] { return SweeperFixture::fixedNow(); };
        SystemCachesCleanerScreenModel::Services services;
        services.cleaner = std::make_shared<const SystemCachesDeepCleaner>(env);
        services.playCleanCompleteSound = countSound();
        return services;
    }

    SpotlightIndexDoctorScreenModel::Services spotlight() const
    {
        SpotlightIndexDoctor::Environment env;
        env.paths = fx.paths();
        env.runner = &fx.runner;
        // Returns at once, so the doctor's pauses cost the tests no time.
        env.sleep = [](std::chrono::milliseconds) {};
        SpotlightIndexDoctorScreenModel::Services services;
        services.doctor = std::make_shared<const SpotlightIndexDoctor>(env);
        services.beep = countSound();
        return services;
    }

    TimeMachineExclusionScreenModel::Services timeMachine() const
    {
        TimeMachineExclusionManager::Environment env;
        env.paths = fx.paths();
        env.runner = &fx.runner;
        TimeMachineExclusionScreenModel::Services services;
        services.manager = std::make_shared<const TimeMachineExclusionManager>(env);
        services.beep = countSound();
        return services;
    }
};

} // namespace zelvix::test
