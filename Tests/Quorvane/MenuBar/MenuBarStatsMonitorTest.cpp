/*
 * Drives a monitor that turns memory and processor figures into a short text, using a sampler
 * whose answers the tests choose. A monitor is started, its sampling reaches the fake from a
 * worker thread, and the resulting label comes back later, so the tests poll for it instead of
 * reading it straight after start(). Two intervals are used: one hour, where a new text can come
 * from nothing but start() or a wake-up, and 20 ms, where timer ticks matter. Tests on late
 * results hold a sample, change the monitor's state, release the sample, then wait for the pool
 * and let pending events run.
 */
#include "EventWait.h"
#include "MenuBarStatsMonitor.h"
#include "WorkThreadPool.h"

#include <QMutex>
#include <QMutexLocker>
#include <QWaitCondition>

#include <gtest/gtest.h>

#include <atomic>

namespace zelvix {
namespace {

using namespace std::chrono_literals;
using test::waitUntil;
using Memory = StatusSampler::MemorySample;

// Hands out preset figures; can hold a sample back until the test lets it go.
class FakeSampler final : public StatusSampler
{
public:
    // Both figures change under one lock, but the two sample calls lock separately, so a set()
    // between them gives a sample with the old memory and the new load.
    void set(std::optional<Memory> memory, std::optional<double> load)
    {
        QMutexLocker lock(&m_mutex);
        m_memory = memory;
        m_load = load;
    }
    void hold()
    {
        QMutexLocker lock(&m_mutex);
        m_held = true;
    }
    // The flag is cleared under the mutex before the wake-up, so a sampler about to wait cannot
    // miss it.
    void letGo()
    {
        QMutexLocker lock(&m_mutex);
        m_held = false;
        m_released.wakeAll();
    }
    // Polled by the test thread without the mutex while a worker sits in sampleMemory(), which is
    // why the flag is atomic.
    bool isWaiting() const { return m_waiting; }
    int calls() const { return m_calls; }

    std::optional<Memory> sampleMemory() override
    {
        // Waiting gives the mutex up, so set() and letGo() can still run during a hold. The loop
        // tests the flag again after a spurious wake-up, and the figure is read after release, not
        // at entry.
        QMutexLocker lock(&m_mutex);
        m_waiting = true;
        while (m_held)
            m_released.wait(&m_mutex);
        m_waiting = false;
        return m_memory;
    }
    std::optional<double> sampleCpuLoad() override
    {
        QMutexLocker lock(&m_mutex);
        // Counted here and not in sampleMemory(), so a sample blocked on the memory figure does
        // not yet show in calls().
        ++m_calls;
        return m_load;
    }

private:
    QMutex m_mutex;
    QWaitCondition m_released;
    bool m_held = false;
    std::atomic<bool> m_waiting{false};
    std::atomic<int> m_calls{0};
    std::optional<Memory> m_memory;
    std::optional<double> m_load;
};

// 63.97 % of memory in use.
constexpr Memory kMemory6397{10000, 3603};

class MenuBarStatsMonitorTest : public ::testing::Test
{
protected:
    // 0.125 is exact in binary and gives 12.5 %, which the label cuts to 12%.
    void SetUp() override { m_sampler->set(kMemory6397, 0.125); }

    // The default of one hour keeps the timer from firing during a test, so any sample taken must
    // come from a direct call.
    std::unique_ptr<MenuBarStatsMonitor> makeMonitor(std::chrono::milliseconds interval = 1h)
    {
        return std::make_unique<MenuBarStatsMonitor>(m_sampler, interval);
    }
    bool labelBecomes(const MenuBarStatsMonitor& monitor, const QString& text)
    {
        return waitUntil([&] { return monitor.label() == text; });
    }
    // Finds timers through the QObject tree, so it counts those that have the monitor as an
    // ancestor.
    int timerCount(const MenuBarStatsMonitor& monitor) const
    {
        return int(monitor.findChildren<QTimer*>().size());
    }

    // Shared with the monitor, so the tests can still change figures and read the call count after
    // the monitor is destroyed.
    std::shared_ptr<FakeSampler> m_sampler = std::make_shared<FakeSampler>();
};

struct LabelCase
{
    const char* name;
    std::optional<Memory> memory;
    std::optional<double> load;
    std::optional<QString> text;
};

TEST(MenuBarStatsLabelTest, ComposesTheFiguresByWhatIsAvailable)
{
    // The memory share is (total - available) / total, cut to a whole percent: (10000 - 3603) /
    // 10000 is 63.97 %, shown as 63%. A total of zero reads as 100% instead of dividing by zero.
    // The large counts do not fit in 32 bits; a quarter available gives 75%. With neither figure
    // the result is absent, not an empty text.
    const LabelCase cases[] = {
        {"both", kMemory6397, 0.125, QStringLiteral("63% 12%")},
        {"memory only", kMemory6397, std::nullopt, QStringLiteral("63%")},
        {"processor only", std::nullopt, 0.125, QStringLiteral("12%")},
        {"neither", std::nullopt, std::nullopt, std::nullopt},
        {"zero total", Memory{0, 0}, 0.125, QStringLiteral("100% 12%")},
        {"zero total, memory only", Memory{0, 5}, std::nullopt, QStringLiteral("100%")},
        {"99.9 % truncates", Memory{1000, 1}, 1.0, QStringLiteral("99% 100%")},
        {"below 1 % truncates", Memory{1000, 1000}, 0.0099, QStringLiteral("0% 0%")},
        {"no leading zeros", Memory{100, 95}, 0.07, QStringLiteral("5% 7%")},
        {"large counts", Memory{68719476736ULL, 17179869184ULL}, 0.5, QStringLiteral("75% 50%")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MenuBarStatsMonitor::composeLabel(c.memory, c.load), c.text) << c.name;
}

TEST_F(MenuBarStatsMonitorTest, StartShowsTextAtOnceWithoutWaitingForTheTimer)
{
    auto monitor = makeMonitor(1h);
    EXPECT_FALSE(monitor->label());
    monitor->start();
    EXPECT_TRUE(monitor->isRunning());
    EXPECT_TRUE(labelBecomes(*monitor, QStringLiteral("63% 12%")));
}

TEST_F(MenuBarStatsMonitorTest, EveryTickReplacesTheText)
{
    auto monitor = makeMonitor(20ms);
    monitor->start();
    ASSERT_TRUE(labelBecomes(*monitor, QStringLiteral("63% 12%")));

    // A tick without a processor figure shows memory alone; the next restores both.
    m_sampler->set(kMemory6397, std::nullopt);
    ASSERT_TRUE(labelBecomes(*monitor, QStringLiteral("63%")));
    m_sampler->set(Memory{100, 50}, 0.3);
    EXPECT_TRUE(labelBecomes(*monitor, QStringLiteral("50% 30%")));
}

TEST_F(MenuBarStatsMonitorTest, NoFigureAtAllKeepsThePreviousText)
{
    auto monitor = makeMonitor(20ms);
    monitor->start();
    ASSERT_TRUE(labelBecomes(*monitor, QStringLiteral("63% 12%")));
    int changes = 0;
    // Connected once the first text is up, so that change is not counted.
    QObject::connect(monitor.get(), &MenuBarStatsMonitor::labelChanged, [&] { ++changes; });

    m_sampler->set(std::nullopt, std::nullopt);
    const int before = m_sampler->calls();
    // Three further load requests give the monitor repeated chances to react to empty figures
    // before the text is checked.
    ASSERT_TRUE(waitUntil([&] { return m_sampler->calls() >= before + 3; }));
    test::spinFor(50ms);
    EXPECT_EQ(monitor->label(), QStringLiteral("63% 12%"));
    EXPECT_EQ(changes, 0);
}

TEST_F(MenuBarStatsMonitorTest, StartingTwiceMakesOneTimer)
{
    auto monitor = makeMonitor(1h);
    monitor->start();
    monitor->start();
    ASSERT_TRUE(labelBecomes(*monitor, QStringLiteral("63% 12%")));
    test::spinFor(50ms);
    EXPECT_EQ(timerCount(*monitor), 1);
    // With a one-hour interval a second call could come from nothing but the second start(), so
    // one call shows that it took no sample of its own.
    EXPECT_EQ(m_sampler->calls(), 1);
}

TEST_F(MenuBarStatsMonitorTest, StopRemovesTheTextAndTheTimer)
{
    auto monitor = makeMonitor(20ms);
    monitor->start();
    ASSERT_TRUE(labelBecomes(*monitor, QStringLiteral("63% 12%")));

    monitor->stop();
    EXPECT_FALSE(monitor->label());
    EXPECT_FALSE(monitor->isRunning());
    EXPECT_EQ(timerCount(*monitor), 0);
    test::spinFor(100ms); // samples already under way must not bring the text back
    EXPECT_FALSE(monitor->label());

    monitor->stop(); // on a stopped monitor: nothing but an absent text
    EXPECT_FALSE(monitor->label());
    EXPECT_FALSE(monitor->isSuspended());
}

TEST_F(MenuBarStatsMonitorTest, ASampleFinishingAfterStopIsDiscarded)
{
    auto monitor = makeMonitor(1h);
    // The hold must come before start(), or the first sample could finish before stop() is
    // reached.
    m_sampler->hold();
    monitor->start();
    ASSERT_TRUE(waitUntil([&] { return m_sampler->isWaiting(); }));

    monitor->stop();
    // Release has to precede waitForDone(): a sample still held in the pool would keep that wait
    // from ending.
    m_sampler->letGo();
    zelvix::platform::workThreadPool().waitForDone();
    // The worker is finished by now; this leaves time for a result still on its way to the monitor
    // to arrive and be dropped.
    test::spinFor(50ms);
    EXPECT_FALSE(monitor->label());
}

TEST_F(MenuBarStatsMonitorTest, ASampleFinishingAfterSuspendLeavesTheLastText)
{
    auto monitor = makeMonitor(20ms);
    monitor->start();
    ASSERT_TRUE(labelBecomes(*monitor, QStringLiteral("63% 12%")));

    // The held sample would read 50% 50%, so a result let through after suspend() would show as a
    // changed text.
    m_sampler->set(Memory{100, 50}, 0.5);
    m_sampler->hold();
    ASSERT_TRUE(waitUntil([&] { return m_sampler->isWaiting(); }));
    monitor->suspend();
    m_sampler->letGo();
    zelvix::platform::workThreadPool().waitForDone();
    test::spinFor(50ms);
    EXPECT_EQ(monitor->label(), QStringLiteral("63% 12%"));
}

TEST_F(MenuBarStatsMonitorTest, SleepWithTheFeatureOnKeepsTheTextAndWakeResumesAtOnce)
{
    auto monitor = makeMonitor(1h);
    monitor->start();
    ASSERT_TRUE(labelBecomes(*monitor, QStringLiteral("63% 12%")));

    monitor->suspend();
    EXPECT_TRUE(monitor->isSuspended());
    EXPECT_TRUE(monitor->wasRunningBeforeSleep());
    EXPECT_FALSE(monitor->isRunning());
    EXPECT_EQ(monitor->label(), QStringLiteral("63% 12%"));

    // Different figures prove that the text after waking comes from a new sample and is not the
    // one kept through sleep.
    m_sampler->set(Memory{100, 50}, 0.5);
    monitor->resumeAfterWake();
    EXPECT_FALSE(monitor->isSuspended());
    EXPECT_FALSE(monitor->wasRunningBeforeSleep());
    EXPECT_TRUE(monitor->isRunning());
    EXPECT_TRUE(labelBecomes(*monitor, QStringLiteral("50% 50%")));
}

TEST_F(MenuBarStatsMonitorTest, SleepWithTheFeatureOffStartsNothingOnWake)
{
    auto monitor = makeMonitor(1h);
    monitor->suspend();
    EXPECT_TRUE(monitor->isSuspended());
    EXPECT_FALSE(monitor->wasRunningBeforeSleep());

    monitor->resumeAfterWake();
    EXPECT_FALSE(monitor->isSuspended());
    EXPECT_FALSE(monitor->isRunning());
    test::spinFor(50ms);
    // No sample was even requested: waking restarts sampling if it was running when suspend() was
    // called, and here it was not.
    EXPECT_EQ(m_sampler->calls(), 0);
    EXPECT_FALSE(monitor->label());
}

TEST_F(MenuBarStatsMonitorTest, SwitchingOnWhileSuspendedWaitsForALaterStart)
{
    auto monitor = makeMonitor(1h);
    monitor->suspend();
    // A start() during suspension is not remembered; the later wake-up still goes by the state
    // that suspend() recorded.
    monitor->start();
    EXPECT_FALSE(monitor->isRunning());

    monitor->resumeAfterWake(); // it was not running before sleep
    EXPECT_FALSE(monitor->isRunning());
    test::spinFor(50ms);
    EXPECT_EQ(m_sampler->calls(), 0);

    monitor->start();
    EXPECT_TRUE(monitor->isRunning());
    EXPECT_TRUE(labelBecomes(*monitor, QStringLiteral("63% 12%")));
}

TEST_F(MenuBarStatsMonitorTest, StopWhileSuspendedStillClearsTheText)
{
    auto monitor = makeMonitor(1h);
    monitor->start();
    ASSERT_TRUE(labelBecomes(*monitor, QStringLiteral("63% 12%")));
    monitor->suspend();
    monitor->stop();
    EXPECT_FALSE(monitor->label());
    // stop() removes the text but leaves both sleep flags as suspend() set them.
    EXPECT_TRUE(monitor->isSuspended());
    EXPECT_TRUE(monitor->wasRunningBeforeSleep());
}

TEST_F(MenuBarStatsMonitorTest, AMonitorGoneBeforeItsSampleReturnsIsLeftAlone)
{
    auto monitor = makeMonitor(1h);
    m_sampler->hold();
    monitor->start();
    ASSERT_TRUE(waitUntil([&] { return m_sampler->isWaiting(); }));
    // The monitor is destroyed while its sample is blocked in a worker, so the returning result
    // has no receiver.
    monitor.reset();
    m_sampler->letGo();
    zelvix::platform::workThreadPool().waitForDone();
    test::spinFor(50ms);
    // The released sample went on to ask for the load, so it ran past the point where the monitor
    // had gone.
    EXPECT_EQ(m_sampler->calls(), 1);
}

} // namespace
} // namespace zelvix
