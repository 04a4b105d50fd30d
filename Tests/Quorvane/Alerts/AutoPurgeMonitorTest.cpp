#include "AutoPurgeMonitor.h"
#include "EventWait.h"
#include "FakeAlertsEnvironment.h"
#include "FakeNotificationCenter.h"
#include "MemoryReclaimer.h"
#include "ResidentPages.h"
#include "preferences/Settings.h"
#include "UserDefaults.h"
#include "UserFacingError.h"
#include "WorkThreadPool.h"

#include <QFile>
#include <QPromise>
#include <QTemporaryDir>
#include <QtConcurrent>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using namespace std::chrono_literals;
using test::peakResidentKiB;

constexpr std::uint64_t GiB = 1ull << 30;

// The monitor on a scripted memory sample, a scripted optimizer, a fake notification
// centre and a hand-moved clock; both settings start off.
class AutoPurgeFixture
{
    QTemporaryDir m_folder;
    std::unique_ptr<platform::UserDefaults> m_defaults;

public:
    AutoPurgeFixture()
    {
        m_defaults = std::make_unique<platform::UserDefaults>(
            QStringLiteral("com.zelvix.app"), m_folder.filePath(QStringLiteral("defaults.plist")));
        settings = std::make_unique<Settings>(*m_defaults);
        settings->setAutoMemoryPressureRelief(false);
        settings->setQuietModeEnabled(false);
        monitor = std::make_unique<AutoPurgeMonitor>(
            *settings, center, [this] { return memory; },
            [this] {
                ++runs;
                return optimizer ? optimizer() : succeed(3 * GiB);
            },
            clock);
        QObject::connect(monitor.get(), &AutoPurgeMonitor::purgeFinished, [this] { ++finished; });
    }
    ~AutoPurgeFixture()
    {
        monitor.reset();
        zelvix::platform::workThreadPool().waitForDone();
    }

    static QFuture<MemoryOptimizationResult> succeed(std::uint64_t availableAfter)
    {
        QPromise<MemoryOptimizationResult> promise;
        promise.start();
        promise.addResult(MemoryOptimizationResult{1, std::int64_t(availableAfter), 0, 0});
        promise.finish();
        return promise.future();
    }
    void setMemory(std::uint64_t available, std::uint64_t total, MemoryPressureLevel level)
    {
        MemoryStats stats;
        stats.availableBytes = available;
        stats.totalBytes = total;
        stats.pressureLevel = level;
        memory = stats;
    }
    /// One check, waited for until its purge (if any) ended.
    void tick()
    {
        const int before = runs;
        monitor->checkAndPurgeIfNeeded();
        if (runs > before) {
            EXPECT_TRUE(test::waitUntil([&] { return finished == runs; }));
        }
    }

    std::unique_ptr<Settings> settings;
    test::FakeNotificationCenter center;
    test::ManualClock clock;
    std::optional<MemoryStats> memory;
    std::function<QFuture<MemoryOptimizationResult>()> optimizer;
    int runs = 0;
    int finished = 0;
    std::unique_ptr<AutoPurgeMonitor> monitor;
};

TEST(AutoPurgeMonitor, TheTimerFollowsBothSettings)
{
    AutoPurgeFixture f;
    EXPECT_FALSE(f.monitor->isTimerActive());
    f.settings->setAutoPurgeEnabled(true);
    EXPECT_TRUE(f.monitor->isTimerActive());
    f.settings->setAutoMemoryPressureRelief(true);
    f.settings->setAutoPurgeEnabled(false);
    EXPECT_TRUE(f.monitor->isTimerActive());
    f.settings->setAutoMemoryPressureRelief(false);
    EXPECT_FALSE(f.monitor->isTimerActive());
}

TEST(AutoPurgeMonitor, ArmsItselfAtCreationFromTheSettings)
{
    QTemporaryDir folder;
    platform::UserDefaults defaults(QStringLiteral("com.zelvix.app"), folder.filePath("d.plist"));
    Settings settings(defaults); // pressure relief is on by default
    test::FakeNotificationCenter center;
    test::ManualClock clock;
    AutoPurgeMonitor monitor(
        settings, center, [] { return std::optional<MemoryStats>(); },
        [] { return QFuture<MemoryOptimizationResult>(); }, clock);
    EXPECT_TRUE(monitor.isTimerActive());
}

TEST(AutoPurgeMonitor, FreeShareJustBelowTheThresholdPurgesAndExactlyAtItDoesNot)
{
    AutoPurgeFixture f;
    f.settings->setAutoPurgeEnabled(true);
    f.settings->setAutoPurgeThresholdPercent(10);
    f.setMemory(999'000'000, 10'000'000'000, MemoryPressureLevel::critical); // 9.99 %, relief off
    f.tick();
    EXPECT_EQ(f.runs, 1);
    ASSERT_EQ(f.center.added().size(), 1u);
    EXPECT_EQ(f.center.added()[0].content.title, QStringLiteral("Zelvix: memory freed automatically"));
    EXPECT_EQ(f.center.added()[0].content.body, QStringLiteral("Free memory: 952.7 MB → 3 GB"));
    EXPECT_EQ(f.center.added()[0].content.sound, NotificationSound::defaultSound);

    AutoPurgeFixture at;
    at.settings->setAutoPurgeEnabled(true);
    at.settings->setAutoPurgeThresholdPercent(10);
    at.setMemory(1'000'000'000, 10'000'000'000, MemoryPressureLevel::normal); // exactly 10 %
    at.tick();
    EXPECT_EQ(at.runs, 0);

    AutoPurgeFixture empty;
    empty.settings->setAutoPurgeEnabled(true);
    empty.setMemory(0, 0, MemoryPressureLevel::normal); // no total counts as 0 % free
    empty.tick();
    EXPECT_EQ(empty.runs, 1);
}

TEST(AutoPurgeMonitor, PressureAloneTriggersOnlyAtWarningOrCritical)
{
    for (auto [level, purges] :
         std::vector<std::pair<MemoryPressureLevel, int>>{{MemoryPressureLevel::normal, 0},
                                                          {MemoryPressureLevel::unknown, 0},
                                                          {MemoryPressureLevel::warning, 1},
                                                          {MemoryPressureLevel::critical, 1}}) {
        AutoPurgeFixture f;
        f.settings->setAutoMemoryPressureRelief(true);
        f.setMemory(100, 10'000'000'000, level); // far below any threshold, but purge is off
        f.tick();
        EXPECT_EQ(f.runs, purges);
        if (purges) {
            EXPECT_EQ(f.center.added()[0].content.title, QStringLiteral("Memory Pressure Relieved"));
            EXPECT_EQ(
                f.center.added()[0].content.body,
                QStringLiteral(
                    "High memory pressure detected. System buffers automatically compacted. (3 GB wolne)"));
        }
    }
}

TEST(AutoPurgeMonitor, WithBothOnPressureWinsTheText)
{
    AutoPurgeFixture f;
    f.settings->setAutoPurgeEnabled(true);
    f.settings->setAutoMemoryPressureRelief(true);
    f.setMemory(100, 10'000'000'000, MemoryPressureLevel::warning);
    f.tick();
    ASSERT_EQ(f.center.added().size(), 1u);
    EXPECT_EQ(f.center.added()[0].content.title, QStringLiteral("Memory Pressure Relieved"));
}

TEST(AutoPurgeMonitor, NinetySecondsPassBeforeTheNextPurge)
{
    AutoPurgeFixture f;
    f.settings->setAutoPurgeEnabled(true);
    f.setMemory(100, 10 * GiB, MemoryPressureLevel::normal);
    f.tick();
    ASSERT_TRUE(f.monitor->lastPurgeDate());
    f.clock.advance(60s);
    f.tick();
    EXPECT_EQ(f.runs, 1);
    f.clock.advance(29s);
    f.tick();
    EXPECT_EQ(f.runs, 1);
    f.clock.advance(1s);
    f.tick();
    EXPECT_EQ(f.runs, 2);
}

TEST(AutoPurgeMonitor, AFailureIsReportedSilentlyAndTheNextTickTriesAgain)
{
    AutoPurgeFixture f;
    f.settings->setAutoPurgeEnabled(true);
    f.setMemory(100, 10 * GiB, MemoryPressureLevel::normal);
    f.optimizer = [] {
        return QtConcurrent::run([]() -> MemoryOptimizationResult {
            throw UserFacingError(QStringLiteral("Couldn't connect to the helper daemon."));
        });
    };
    f.tick();
    ASSERT_EQ(f.center.added().size(), 1u);
    EXPECT_EQ(f.center.added()[0].content.title, QStringLiteral("Zelvix: automatic memory cleanup failed"));
    EXPECT_EQ(f.center.added()[0].content.body, QStringLiteral("Couldn't connect to the helper daemon."));
    EXPECT_EQ(f.center.added()[0].content.sound, NotificationSound::none);
    EXPECT_FALSE(f.monitor->isPurging());
    EXPECT_FALSE(f.monitor->lastPurgeDate());
    f.optimizer = nullptr;
    f.tick();
    EXPECT_EQ(f.runs, 2);
}

TEST(AutoPurgeMonitor, QuietModeSilencesTheCompletion)
{
    AutoPurgeFixture f;
    f.settings->setQuietModeEnabled(true);
    f.settings->setAutoPurgeEnabled(true);
    f.setMemory(100, 10 * GiB, MemoryPressureLevel::normal);
    f.tick();
    EXPECT_EQ(f.center.added()[0].content.sound, NotificationSound::none);
}

// Without the helper daemon the purge trims only the program's own heap: the completion
// is posted only when available memory really rose, for either trigger.
TEST(AutoPurgeMonitor, APurgeThatFreedNothingPostsNothing)
{
    struct Case
    {
        const char* what;
        MemoryOptimizationResult result;
        bool pressure;
        size_t posts;
    };
    const std::int64_t before = std::int64_t(3 * GiB);
    const Case cases[] = {
        {"alone, nothing freed", {0, before, 0, 0, false}, false, 0},
        {"alone, nothing freed, pressure", {0, before, 0, 0, false}, true, 0},
        {"alone, only inactive memory fell", {500 << 20, before - 1, 500 << 20, 0, false}, false, 0},
        {"alone, available rose", {64 << 20, before + (64 << 20), 0, 0, false}, false, 1},
        {"alone, available rose, pressure", {64 << 20, before + (64 << 20), 0, 0, false}, true, 1},
        {"helper freed cache", {300 << 20, before, 300 << 20, 300 << 20, true}, true, 1},
        {"helper freed nothing", {0, before, 0, 0, true}, false, 0},
    };
    for (const Case& c : cases) {
        AutoPurgeFixture f;
        if (c.pressure)
            f.settings->setAutoMemoryPressureRelief(true);
        else
            f.settings->setAutoPurgeEnabled(true);
        f.setMemory(std::uint64_t(before), 40 * GiB,
                    c.pressure ? MemoryPressureLevel::warning : MemoryPressureLevel::normal);
        f.optimizer = [&c] {
            QPromise<MemoryOptimizationResult> promise;
            promise.start();
            promise.addResult(c.result);
            promise.finish();
            return promise.future();
        };
        f.tick();
        EXPECT_EQ(f.runs, 1) << c.what;
        EXPECT_EQ(f.center.added().size(), c.posts) << c.what;
        EXPECT_TRUE(f.monitor->lastPurgeDate()) << c.what << ": the purge itself succeeded";
        EXPECT_FALSE(f.monitor->isPurging()) << c.what;
    }
}

TEST(AutoPurgeMonitor, CompletionTextsWithoutTheAfterFigure)
{
    AutoPurgeFixture f;
    f.monitor->notifyPurgeCompleted(GiB, std::nullopt, false);
    f.monitor->notifyPurgeCompleted(GiB, std::nullopt, true);
    EXPECT_EQ(f.center.added()[0].content.body, QStringLiteral("Free memory before cleanup: 1 GB"));
    EXPECT_EQ(f.center.added()[1].content.body,
              QStringLiteral("High memory pressure detected. System buffers automatically compacted."));
}

TEST(AutoPurgeMonitor, APurgeRunningHoldsTicksAndAHungOneEndsAtItsTimeOut)
{
    AutoPurgeFixture f;
    f.settings->setAutoPurgeEnabled(true);
    f.setMemory(100, 10 * GiB, MemoryPressureLevel::normal);
    QFutureInterface<MemoryOptimizationResult> never;
    never.reportStarted();
    f.optimizer = [&] { return never.future(); };
    f.monitor->setPurgeTimeout(300ms);
    f.monitor->checkAndPurgeIfNeeded();
    EXPECT_TRUE(f.monitor->isPurging());
    f.monitor->checkAndPurgeIfNeeded();
    EXPECT_EQ(f.runs, 1);
    ASSERT_TRUE(test::waitUntil([&] { return f.finished == 1; }));
    EXPECT_FALSE(f.monitor->isPurging());
    ASSERT_EQ(f.center.added().size(), 1u);
    EXPECT_EQ(f.center.added()[0].content.title, QStringLiteral("Zelvix: automatic memory cleanup failed"));
    EXPECT_EQ(f.center.added()[0].content.body, QStringLiteral("Couldn't connect to the helper daemon."));

    // The late answer changes nothing; the next tick purges again.
    never.reportResult(MemoryOptimizationResult{});
    never.reportFinished();
    test::spinFor(50ms);
    EXPECT_EQ(f.center.added().size(), 1u);
    f.optimizer = nullptr;
    f.tick();
    EXPECT_EQ(f.runs, 2);
}

TEST(AutoPurgeMonitor, WhileSuspendedSettingsStartNoTimer)
{
    AutoPurgeFixture f;
    f.monitor->suspend();
    f.settings->setAutoPurgeEnabled(true);
    EXPECT_FALSE(f.monitor->isTimerActive());
    f.monitor->setSuspended(false);
    f.monitor->updateTimerState(true);
    EXPECT_TRUE(f.monitor->isTimerActive());
}

// The in-process method runs exactly when memory is short; here it must not push the
// machine further by filling memory.
TEST(AutoPurgeMonitor, TheInProcessReliefAllocatesNothing)
{
    const std::uint64_t before = peakResidentKiB();
    ASSERT_GT(before, 0u);
    platform::MemoryReclaimer::system().reclaimInProcess(768ull << 20);
    EXPECT_LT(peakResidentKiB() - before, 64u * 1024u);
}

} // namespace
} // namespace zelvix
