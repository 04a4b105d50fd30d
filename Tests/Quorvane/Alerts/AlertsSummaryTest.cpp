#include "AlertsFixture.h"

namespace zelvix {
namespace {

using test::AlertsFixture;
using test::process;
using namespace std::chrono_literals;

// One row of the alerts' summary table: how to make the condition hold, the title
// posted, the spacing between two alerts (none: once per charge or per process), whether
// pausing alerts holds it back, and whether its sound follows quiet mode.
struct SummaryRow
{
    const char* alert;
    std::function<void(AlertsFixture&)> arrange;
    QString title;
    std::optional<std::chrono::seconds> spacing;
    bool honoursPause;
    bool followsQuietMode;
};

MemoryStats pressure(MemoryPressureLevel level)
{
    MemoryStats stats;
    stats.totalBytes = 16'000'000'000;
    stats.availableBytes = 1'000'000'000;
    stats.pressureLevel = level;
    return stats;
}

std::vector<SummaryRow> summaryTable()
{
    return {
        {"thermal, serious",
         [](AlertsFixture& f) { f.environment.thermal = platform::ThermalState::serious; },
         "Zelvix: your computer is overheating", 600s, true, true},
        {"thermal, critical",
         [](AlertsFixture& f) { f.environment.thermal = platform::ThermalState::critical; },
         "Zelvix: your computer is overheating", 600s, false, false},
        {"low disk",
         [](AlertsFixture& f) {
             f.environment.diskStats = DiskStats{9'000'000'000, 100'000'000'000};
         },
         "Disk almost full", 3600s, false, false},
        {"battery 80 %",
         [](AlertsFixture& f) {
             f.environment.batteryStats = BatteryStats{80, true, std::nullopt};
         },
         "Battery 80% Reached", std::nullopt, true, true},
        {"low battery",
         [](AlertsFixture& f) {
             f.environment.batteryStats = BatteryStats{15, false, std::nullopt};
         },
         "Low Battery", 1800s, false, false},
        {"pressure relief",
         [](AlertsFixture& f) {
             f.settings->setAutoMemoryPressureRelief(true);
             f.environment.memoryStats = pressure(MemoryPressureLevel::warning);
             f.environment.optimizerResult.freedBytes = 200ll << 20;
             f.environment.optimizerResult.purgedByHelper = true;
         },
         "RAM Pressure Relief", 600s, true, true},
        {"high memory", [](AlertsFixture& f) { f.environment.setProcesses({process(4242, "Safari", 30.0)}); },
         "Zelvix: high memory usage", 600s, true, true},
        {"high processor",
         [](AlertsFixture& f) { f.environment.setProcesses({process(4242, "ffmpeg", 1.0, 95.0)}); },
         "Zelvix: high CPU usage", 600s, true, true},
        {"hung application",
         [](AlertsFixture& f) {
             auto entry = process(4242, "Editor", 1.0);
             entry.isUnresponsive = true;
             f.environment.setProcesses({entry});
         },
         "Unresponsive Applications", std::nullopt, true, true},
    };
}

TEST(AlertsSummary, EveryRowPostsOnceThenKeepsItsSpacing)
{
    for (const SummaryRow& row : summaryTable()) {
        SCOPED_TRACE(row.alert);
        AlertsFixture f;
        row.arrange(f);
        f.tick();
        ASSERT_EQ(f.posted(), 1u);
        EXPECT_EQ(f.last().content.title, row.title);
        EXPECT_EQ(f.last().content.sound, NotificationSound::defaultSound);

        if (row.spacing) {
            f.tickAfter(*row.spacing - 1s);
            EXPECT_EQ(f.posted(), 1u) << "within the spacing";
            f.tickAfter(1s);
            EXPECT_EQ(f.posted(), 2u) << "once the spacing passed";
        } else {
            f.tickAfter(10'000s);
            EXPECT_EQ(f.posted(), 1u) << "once per charge or per process";
        }
    }
}

TEST(AlertsSummary, PausingHoldsBackOnlyTheRowsThatHonourIt)
{
    for (const SummaryRow& row : summaryTable()) {
        SCOPED_TRACE(row.alert);
        AlertsFixture f;
        f.settings->setPauseAlerts(true);
        row.arrange(f);
        f.tick();
        EXPECT_EQ(f.posted(), row.honoursPause ? 0u : 1u);
    }
}

TEST(AlertsSummary, QuietModeSilencesOnlyTheQuietRows)
{
    for (const SummaryRow& row : summaryTable()) {
        SCOPED_TRACE(row.alert);
        AlertsFixture f;
        f.settings->setQuietModeEnabled(true);
        row.arrange(f);
        f.tick();
        ASSERT_EQ(f.posted(), 1u);
        EXPECT_EQ(f.last().content.sound,
                  row.followsQuietMode ? NotificationSound::none : NotificationSound::defaultSound);
    }
}

TEST(AlertsSummary, AlertsOffMeansNothingAtAll)
{
    AlertsFixture f;
    for (const SummaryRow& row : summaryTable())
        row.arrange(f);
    f.settings->setAutoThrottleBackgroundApps(true);
    f.environment.addProcess(4242, 42420, "ffmpeg");
    f.settings->setAlertsEnabled(false);
    f.tick();
    test::spinFor(100ms);
    EXPECT_EQ(f.posted(), 0u);
    EXPECT_EQ(f.environment.optimizerRuns(), 0);
    EXPECT_TRUE(f.environment.sentSignals().empty());
    EXPECT_TRUE(f.environment.diskVolumes.isEmpty());
}

} // namespace
} // namespace zelvix
