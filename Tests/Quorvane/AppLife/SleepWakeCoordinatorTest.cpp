#include "SleepWakeCoordinator.h"
#include "AlertsFixture.h"
#include "AutoPurgeMonitor.h"
#include "EventWait.h"
#include "LogindOnPrivateBus.h"
#include "MenuBarStatsMonitor.h"
#include "linux/LogindSleepNotifier.h"

#include <QDBusConnection>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;

class ManualSleepNotifier final : public platform::SystemSleepNotifier
{
public:
    bool start() override
    {
        ++starts;
        return true;
    }
    int starts = 0;
};

class RecordingParticipants final : public SleepWakeCoordinator::Participants
{
public:
    explicit RecordingParticipants(QStringList& calls) : m_calls(calls) {}
    void suspendAutoPurge() override { m_calls << "suspendAutoPurge"; }
    void suspendAlerts() override { m_calls << "suspendAlerts"; }
    void suspendStatusText() override { m_calls << "suspendStatusText"; }
    void resumeAutoPurge(bool enabled) override
    {
        m_calls << (enabled ? QStringLiteral("resumeAutoPurge(armed)")
                            : QStringLiteral("resumeAutoPurge(idle)"));
    }
    void resumeAlerts() override { m_calls << "resumeAlerts"; }
    void resumeStatusText() override { m_calls << "resumeStatusText"; }

private:
    QStringList& m_calls;
};

TEST(SleepWakeCoordinator, SuspendsAndResumesInOrder)
{
    struct Case
    {
        bool autoPurge;
        bool relief;
        const char* purgeOnWake;
    };
    for (const Case& c :
         {Case{false, true, "resumeAutoPurge(armed)"}, Case{true, false, "resumeAutoPurge(armed)"},
          Case{false, false, "resumeAutoPurge(idle)"}}) {
        test::AlertsFixture f; // for its settings
        f.settings->setAutoPurgeEnabled(c.autoPurge);
        f.settings->setAutoMemoryPressureRelief(c.relief);
        QStringList calls;
        auto notifier = std::make_unique<ManualSleepNotifier>();
        ManualSleepNotifier* events = notifier.get();
        SleepWakeCoordinator coordinator(std::move(notifier), std::make_unique<RecordingParticipants>(calls),
                                         *f.settings);
        coordinator.start();
        emit events->willSleep();
        EXPECT_EQ(calls, (QStringList{"suspendAutoPurge", "suspendAlerts", "suspendStatusText"}));
        calls.clear();
        emit events->didWake();
        EXPECT_EQ(calls, (QStringList{c.purgeOnWake, "resumeAlerts", "resumeStatusText"}));
    }
}

TEST(SleepWakeCoordinator, StartingTwiceLeavesTwoObservers)
{
    test::AlertsFixture f;
    QStringList calls;
    auto notifier = std::make_unique<ManualSleepNotifier>();
    ManualSleepNotifier* events = notifier.get();
    SleepWakeCoordinator coordinator(std::move(notifier), std::make_unique<RecordingParticipants>(calls),
                                     *f.settings);
    EXPECT_EQ(coordinator.observerCount(), 0);
    emit events->willSleep();
    EXPECT_TRUE(calls.isEmpty()); // not started: not listening
    coordinator.start();
    coordinator.start();
    EXPECT_EQ(coordinator.observerCount(), 2);
    EXPECT_EQ(events->starts, 1);
    emit events->willSleep();
    EXPECT_EQ(calls.size(), 3);
}

class FixedSampler final : public StatusSampler
{
public:
    std::optional<MemorySample> sampleMemory() override { return MemorySample{100, 40}; }
    std::optional<double> sampleCpuLoad() override { return 0.25; }
};

// The three real monitors behind the coordinator, with logind played by a fake on a
// private bus: a PrepareForSleep(true)/(false) pair.
class SleepWakeOverLogindTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.error().isEmpty()) << m_bus.error().toStdString();
        m_purge = std::make_unique<AutoPurgeMonitor>(
            *f.settings, f.center, [] { return std::optional<MemoryStats>(); },
            [] { return QFuture<MemoryOptimizationResult>(); }, f.clock);
        m_stats = std::make_unique<MenuBarStatsMonitor>(std::make_shared<FixedSampler>(), 4000ms);
        auto notifier = std::make_unique<platform::LogindSleepNotifier>(m_bus.client());
        m_notifier = notifier.get();
        m_coordinator = std::make_unique<SleepWakeCoordinator>(
            std::move(notifier),
            std::make_unique<SleepWakeCoordinator::MonitorParticipants>(*m_purge, *f.monitor, *m_stats),
            *f.settings);
    }
    void TearDown() override
    {
        if (m_notifier) {
            EXPECT_TRUE(test::PrivateBus::answersArrived(*m_notifier));
        }
        m_coordinator.reset();
        m_stats.reset();
        m_purge.reset();
    }
    void startAndWaitForLock()
    {
        m_coordinator->start();
        ASSERT_TRUE(waitUntil([&] { return m_notifier->holdsDelayLock(); }));
    }
    void prepareForSleep(bool start)
    {
        ASSERT_TRUE(m_bus.prepareForSleep(start));
    }

    test::AlertsFixture f;
    test::LogindOnPrivateBus m_bus;
    std::unique_ptr<AutoPurgeMonitor> m_purge;
    std::unique_ptr<MenuBarStatsMonitor> m_stats;
    platform::LogindSleepNotifier* m_notifier = nullptr;
    std::unique_ptr<SleepWakeCoordinator> m_coordinator;
};

TEST_F(SleepWakeOverLogindTest, SleepPausesAllThreeAndWakeRestoresWhatRanBefore)
{
    f.settings->setAutoPurgeEnabled(false);
    f.settings->setAutoMemoryPressureRelief(true);
    f.monitor->start();
    m_stats->start();
    ASSERT_TRUE(waitUntil([&] { return m_stats->label().has_value(); }));
    const auto label = m_stats->label();
    ASSERT_TRUE(m_purge->isTimerActive());
    startAndWaitForLock();

    prepareForSleep(true);
    ASSERT_TRUE(waitUntil([&] { return m_stats->isSuspended(); }));
    EXPECT_TRUE(m_purge->isSuspended());
    EXPECT_FALSE(m_purge->isTimerActive());
    EXPECT_TRUE(f.monitor->isSuspended());
    EXPECT_FALSE(f.monitor->isRunning());
    EXPECT_FALSE(m_stats->isRunning());
    EXPECT_TRUE(m_stats->wasRunningBeforeSleep());
    EXPECT_EQ(m_stats->label(), label);                                      // the text stays while asleep
    ASSERT_TRUE(waitUntil([&] { return m_bus.logind().liveInhibitors() == 0; })); // logind may now sleep

    // While asleep a settings change starts nothing.
    f.settings->setAutoPurgeEnabled(true);
    EXPECT_FALSE(m_purge->isTimerActive());

    prepareForSleep(false);
    ASSERT_TRUE(waitUntil([&] { return !m_stats->isSuspended(); }));
    EXPECT_FALSE(m_purge->isSuspended());
    EXPECT_TRUE(m_purge->isTimerActive());
    EXPECT_FALSE(f.monitor->isSuspended());
    EXPECT_TRUE(f.monitor->isRunning());
    EXPECT_TRUE(m_stats->isRunning());
    EXPECT_FALSE(m_stats->wasRunningBeforeSleep());
    ASSERT_TRUE(waitUntil([&] { return m_bus.logind().liveInhibitors() == 1; })); // ready for the next sleep
}

TEST_F(SleepWakeOverLogindTest, MonitorsThatWereOffStayOff)
{
    f.settings->setAutoPurgeEnabled(false);
    f.settings->setAutoMemoryPressureRelief(false);
    startAndWaitForLock();
    prepareForSleep(true);
    ASSERT_TRUE(waitUntil([&] { return m_stats->isSuspended(); }));
    EXPECT_FALSE(m_stats->wasRunningBeforeSleep());
    prepareForSleep(false);
    ASSERT_TRUE(waitUntil([&] { return !m_stats->isSuspended(); }));
    EXPECT_FALSE(m_purge->isTimerActive());
    EXPECT_FALSE(m_stats->isRunning());
    EXPECT_FALSE(m_stats->label().has_value());
    EXPECT_TRUE(f.monitor->isRunning()); // the alerts monitor always runs after wake
}

TEST_F(SleepWakeOverLogindTest, AWakeWithoutSleepIsHarmless)
{
    f.settings->setAutoPurgeEnabled(true);
    startAndWaitForLock();
    prepareForSleep(false);
    ASSERT_TRUE(waitUntil([&] { return f.monitor->isRunning(); }));
    EXPECT_TRUE(m_purge->isTimerActive());
    EXPECT_FALSE(m_stats->isRunning());
}

} // namespace
} // namespace zelvix
