#include "AlertsFixture.h"

#include <QtConcurrent>

#include <csignal>

namespace zelvix {
namespace {

using test::AlertsFixture;
using test::process;
using namespace std::chrono_literals;
using platform::ThermalState;

TEST(AlertsRules, SeriousThenCriticalShareOneCooldown)
{
    AlertsFixture f;
    f.environment.thermal = ThermalState::serious;
    f.tick();
    f.environment.thermal = ThermalState::critical;
    f.tickAfter(300s);
    ASSERT_EQ(f.posted(), 1u);
    EXPECT_EQ(f.last().content.body,
              QStringLiteral("Thermal state: serious. Cooling is restricted or load is very high."));
    f.tickAfter(300s);
    ASSERT_EQ(f.posted(), 2u);
    EXPECT_EQ(f.last().content.body,
              QStringLiteral("Thermal state: critical. Close heavy apps or let the computer cool down."));
    f.environment.thermal = ThermalState::fair;
    f.tickAfter(600s);
    EXPECT_EQ(f.posted(), 2u);
}

TEST(AlertsRules, CriticalHeatIgnoresPauseAndQuietMode)
{
    AlertsFixture f;
    f.settings->setPauseAlerts(true);
    f.settings->setQuietModeEnabled(true);
    f.environment.thermal = ThermalState::critical;
    f.tick();
    ASSERT_EQ(f.posted(), 1u);
    EXPECT_EQ(f.last().content.sound, NotificationSound::defaultSound);
}

TEST(AlertsRules, LowDiskAlertsAgainAtOnceAfterRisingAboveTheThreshold)
{
    AlertsFixture f;
    f.environment.diskStats = DiskStats{9'000'000'000, 100'000'000'000};
    f.tick();
    ASSERT_EQ(f.posted(), 1u);
    EXPECT_EQ(f.last().content.body,
              QStringLiteral("Only 9 GB free (9%) on your startup disk — time to clean up."));
    EXPECT_EQ(f.environment.diskVolumes.first(), QStringLiteral("/"));
    f.tickAfter(60s);
    EXPECT_EQ(f.posted(), 1u);
    f.environment.diskStats = DiskStats{10'000'000'000, 100'000'000'000}; // exactly 10 %: not below
    f.tickAfter(60s);
    EXPECT_EQ(f.posted(), 1u);
    f.environment.diskStats = DiskStats{9'990'000'000, 100'000'000'000};
    f.tickAfter(60s);
    ASSERT_EQ(f.posted(), 2u);
    EXPECT_EQ(f.last().content.body,
              QStringLiteral("Only 9.99 GB free (9%) on your startup disk — time to clean up."));

    AlertsFixture off;
    off.settings->setDiskSpaceAlertEnabled(false);
    off.environment.diskStats = DiskStats{1, 100};
    off.tick();
    AlertsFixture empty;
    empty.environment.diskStats = DiskStats{0, 0};
    empty.tick();
    EXPECT_EQ(off.posted() + empty.posted(), 0u);
}

struct BatteryStep
{
    int percent;
    bool charging;
    bool onAC;
    size_t expectedPosts;
};

TEST(AlertsRules, EightyPercentFlagIsReArmedAtSeventyFourOrOffPower)
{
    AlertsFixture f;
    f.settings->setLowBatteryAlertEnabled(false);
    const std::vector<BatteryStep> steps = {
        {80, true, false, 1}, {85, true, false, 1}, {76, true, false, 1}, {75, false, true, 1},
        {80, false, true, 1}, {74, true, false, 1}, {80, true, false, 2}, {90, false, false, 2},
        {90, false, true, 3}, {79, true, false, 3},
    };
    for (const BatteryStep& step : steps) {
        SCOPED_TRACE(step.percent);
        f.environment.batteryStats = BatteryStats{step.percent, step.charging, std::nullopt};
        BatteryHealth health;
        health.isOnAC = step.onAC;
        f.environment.health = health;
        f.tickAfter(90s);
        EXPECT_EQ(f.posted(), step.expectedPosts);
    }
    EXPECT_EQ(f.last().content.body,
              QStringLiteral("Unplug power adapter to preserve battery health and longevity."));
}

TEST(AlertsRules, EightyPercentWhilePausedComesOnceThePauseEnds)
{
    AlertsFixture f;
    f.settings->setPauseAlerts(true);
    f.environment.batteryStats = BatteryStats{82, true, std::nullopt};
    f.tick();
    EXPECT_FALSE(f.monitor->hasAlerted80ForCurrentCharge());
    f.settings->setPauseAlerts(false);
    f.tickAfter(90s);
    EXPECT_EQ(f.posted(), 1u);
}

TEST(AlertsRules, LowBatteryHysteresisTwentyTwentyThreeTwentySix)
{
    AlertsFixture f;
    f.settings->setLowBatteryAlertThresholdPercent(20.9); // truncated to 20
    const auto at = [&](int percent, bool charging = false) {
        f.environment.batteryStats = BatteryStats{percent, charging, std::nullopt};
        f.tickAfter(60s);
        return f.posted();
    };
    EXPECT_EQ(at(21), 0u);
    EXPECT_EQ(at(20), 1u);
    EXPECT_EQ(f.last().content.body,
              QStringLiteral("Only 20% battery remaining. Connect your power adapter."));
    EXPECT_EQ(at(23), 1u); // the date stays
    EXPECT_EQ(at(20), 1u); // still within 1800 s
    EXPECT_EQ(at(26), 1u); // above threshold + 5: cleared
    EXPECT_EQ(at(19), 2u);
    EXPECT_EQ(at(50, true), 2u); // on power: cleared
    EXPECT_EQ(at(18), 3u);
    f.clock.advance(1800s - 60s);
    EXPECT_EQ(at(18), 4u);
}

TEST(AlertsRules, HighMemoryFollowsTheProcessOnTop)
{
    AlertsFixture f;
    f.environment.setProcesses({process(10, "Safari", 85.6), process(11, "Mail", 12.0)});
    f.tick();
    ASSERT_EQ(f.posted(), 1u);
    EXPECT_EQ(f.last().content.body, QStringLiteral("Safari is using 86% of RAM."));
    f.environment.setProcesses({process(11, "Mail", 40.0), process(10, "Safari", 30.0)});
    f.tickAfter(60s);
    ASSERT_EQ(f.posted(), 2u); // another process on top alerts at once
    EXPECT_EQ(f.last().content.body, QStringLiteral("Mail is using 40% of RAM."));
    f.environment.setProcesses({process(10, "Safari", 50.0)});
    f.tickAfter(60s);
    EXPECT_EQ(f.posted(), 3u); // and so does the first one coming back
    f.tickAfter(60s);
    EXPECT_EQ(f.posted(), 3u);
    // Nothing above either threshold clears both names: Safari may alert at once again.
    f.environment.setProcesses({process(10, "Safari", 1.0, 1.0)});
    f.tickAfter(60s);
    f.environment.setProcesses({process(10, "Safari", 50.0)});
    f.tickAfter(60s);
    EXPECT_EQ(f.posted(), 4u);
    f.tickAfter(60s);
    EXPECT_EQ(f.posted(), 4u);
}

TEST(AlertsRules, EqualFiguresAlertTheEarliestEntry)
{
    AlertsFixture f;
    f.environment.setProcesses({process(10, "First", 40.0), process(11, "Second", 40.0)});
    f.tick();
    ASSERT_EQ(f.posted(), 1u);
    EXPECT_TRUE(f.last().content.body.startsWith("First"));
}

struct ThrottleCase
{
    const char* name;
    std::function<void(AlertsFixture&)> change;
    bool throttled;
};

TEST(AlertsRules, AutomaticThrottlingNeedsEveryCondition)
{
    const std::vector<ThrottleCase> cases = {
        {"all conditions hold", [](AlertsFixture&) {}, true},
        {"setting off", [](AlertsFixture& f) { f.settings->setAutoThrottleBackgroundApps(false); }, false},
        {"in front", [](AlertsFixture& f) { f.environment.foreground.insert(4242); }, false},
        {"built-in protection", [](AlertsFixture& f) { f.environment.protectedNames << "ffmpeg"; }, false},
        {"user's pattern", [](AlertsFixture& f) { f.settings->setProtectedProcessNames({"ffmpeg"}); }, false},
        {"started from a terminal", [](AlertsFixture& f) { f.environment.terminalParents.insert(1); }, false},
        {"signal refused", [](AlertsFixture& f) { f.environment.signalsSucceed = false; }, false},
        {"pid taken by another process",
         [](AlertsFixture& f) { f.environment.addProcess(4242, 7, "ffmpeg"); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AlertsFixture f;
        f.settings->setAutoThrottleBackgroundApps(true);
        f.environment.setProcesses({process(4242, "ffmpeg", 1.0, 97.4)});
        f.environment.addProcess(4242, 42420, "ffmpeg");
        c.change(f);
        f.tick();
        ASSERT_EQ(f.posted(), 1u);
        if (c.throttled) {
            EXPECT_EQ(f.last().content.title, QStringLiteral("Background App Throttled"));
            EXPECT_EQ(f.last().content.body,
                      QStringLiteral("ffmpeg was paused to prevent overheating and battery "
                                     "drain. Resume anytime in Zelvix."));
            EXPECT_EQ(f.environment.sentSignals().back().signal, SIGSTOP);
            EXPECT_EQ(f.environment.cacheDrops, 1);
        } else {
            EXPECT_EQ(f.last().content.title, QStringLiteral("Zelvix: high CPU usage"));
            EXPECT_EQ(f.last().content.body,
                      QStringLiteral("ffmpeg is using 97% CPU — this may be why your computer feels slow."));
            EXPECT_EQ(f.environment.cacheDrops, 0);
        }
    }
}

TEST(AlertsRules, ProtectedEntriesAreNeverThrottled)
{
    AlertsFixture f;
    f.settings->setAutoThrottleBackgroundApps(true);
    f.environment.setProcesses({process(1, "launchd", 1.0, 99.0)});
    f.environment.addProcess(1, 10, "launchd");
    f.tick();
    EXPECT_TRUE(f.environment.sentSignals().empty());
    EXPECT_EQ(f.last().content.title, QStringLiteral("Zelvix: high CPU usage"));
}

TEST(AlertsRules, PressureReliefReportsOnlyMoreThanOneHundredMebibytes)
{
    struct Case
    {
        MemoryPressureLevel level;
        std::int64_t freed;
        int runs;
        size_t posts;
    };
    for (const Case& c : {Case{MemoryPressureLevel::normal, 500ll << 20, 0, 0},
                          Case{MemoryPressureLevel::unknown, 500ll << 20, 0, 0},
                          Case{MemoryPressureLevel::warning, 100ll << 20, 1, 0},
                          Case{MemoryPressureLevel::critical, (100ll << 20) + 1, 1, 1}}) {
        AlertsFixture f;
        f.settings->setAutoMemoryPressureRelief(true);
        f.environment.memoryStats = MemoryStats{};
        f.environment.memoryStats->pressureLevel = c.level;
        f.environment.optimizerResult.freedBytes = c.freed;
        f.environment.optimizerResult.purgedByHelper = true;
        f.tick();
        EXPECT_EQ(f.environment.optimizerRuns(), c.runs);
        EXPECT_EQ(f.posted(), c.posts);
    }
    AlertsFixture f;
    f.settings->setAutoMemoryPressureRelief(true);
    f.environment.memoryStats = MemoryStats{};
    f.environment.memoryStats->pressureLevel = MemoryPressureLevel::warning;
    f.environment.optimizerResult.freedBytes = 1536ll << 20;
    f.environment.optimizerResult.purgedByHelper = true;
    f.tick();
    EXPECT_EQ(f.last().content.body, QStringLiteral("Automatically reclaimed 1.5 GB of memory buffers"));
}

// Without the helper daemon the program frees only its own heap: a fall of inactive memory
// in the meantime is other programs' doing, and only a measured rise of available memory
// is reported.
TEST(AlertsRules, PressureReliefWithoutTheHelperReportsOnlyTheRiseOfAvailableMemory)
{
    struct Case
    {
        const char* what;
        std::int64_t availableAfter;
        size_t posts;
        const char* body;
    };
    constexpr std::int64_t before = 2048ll << 20;
    for (const Case& c : {Case{"available unchanged", before, 0, ""},
                          Case{"available rose 100 MiB", before + (100ll << 20), 0, ""},
                          Case{"available rose 200 MiB", before + (200ll << 20), 1,
                               "Automatically reclaimed 200 MB of memory buffers"}}) {
        AlertsFixture f;
        f.settings->setAutoMemoryPressureRelief(true);
        f.environment.memoryStats = MemoryStats{};
        f.environment.memoryStats->pressureLevel = MemoryPressureLevel::critical;
        f.environment.memoryStats->availableBytes = std::uint64_t(before);
        f.environment.optimizerResult.freedBytes = 900ll << 20; // inactive memory fell
        f.environment.optimizerResult.inactiveReclaimedBytes = 900ll << 20;
        f.environment.optimizerResult.availableBytesAfter = c.availableAfter;
        f.tick();
        EXPECT_EQ(f.environment.optimizerRuns(), 1) << c.what;
        ASSERT_EQ(f.posted(), c.posts) << c.what;
        if (c.posts) {
            EXPECT_EQ(f.last().content.body, QString::fromUtf8(c.body)) << c.what;
        }
    }
}

TEST(AlertsRules, AFailingOrHungReliefStillWaitsOutItsCooldown)
{
    AlertsFixture f;
    f.settings->setAutoMemoryPressureRelief(true);
    f.environment.memoryStats = MemoryStats{};
    f.environment.memoryStats->pressureLevel = MemoryPressureLevel::critical;
    f.environment.optimizer = [] {
        return QtConcurrent::run(
            []() -> MemoryOptimizationResult { throw std::runtime_error("purge failed"); });
    };
    f.tick();
    EXPECT_EQ(f.posted(), 0u);
    f.tickAfter(599s);
    EXPECT_EQ(f.environment.optimizerRuns(), 1);

    // A purge that never answers ends at its time-out and frees the monitor.
    QFutureInterface<MemoryOptimizationResult> never;
    never.reportStarted();
    f.environment.optimizer = [&] { return never.future(); };
    f.monitor->setReliefTimeout(50ms);
    f.tickAfter(1s);
    EXPECT_EQ(f.environment.optimizerRuns(), 2);
    EXPECT_EQ(f.posted(), 0u);
    never.reportFinished();
}

TEST(AlertsRules, StartWaitsOneIntervalAndSuspendRefusesIt)
{
    AlertsFixture f;
    f.environment.thermal = ThermalState::critical;
    f.monitor->start();
    EXPECT_TRUE(f.monitor->isRunning());
    test::spinFor(50ms);
    EXPECT_EQ(f.posted(), 0u); // no check at start
    f.monitor->suspend();
    EXPECT_FALSE(f.monitor->isRunning());
    f.monitor->start();
    EXPECT_FALSE(f.monitor->isRunning());
    f.monitor->setSuspended(false);
    f.monitor->start();
    EXPECT_TRUE(f.monitor->isRunning());
}

} // namespace
} // namespace zelvix
