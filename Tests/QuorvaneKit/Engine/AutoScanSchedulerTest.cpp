#include "AutoScanScheduler.h"
#include "EventWait.h"
#include "GuardPreferences.h"
#include "UserDefaults.h"

#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace zelvix;
using namespace std::chrono_literals;

namespace {

class AutoScanSchedulerTest : public ::testing::Test
{
protected:
    QTemporaryDir m_dir;
    platform::UserDefaults m_defaults{QStringLiteral("com.zelvix.app"),
                                      m_dir.filePath(QStringLiteral("defaults.plist"))};
    GuardPreferences m_prefs{m_defaults};
    AutoScanScheduler m_scheduler{m_prefs};
};

// How far a next date may sit from "an interval after the call": the time the test itself takes.
constexpr qint64 kSlackMs = 30000;
// The timer counts on the monotonic clock, the dates on the wall clock, each in whole
// milliseconds: the two may round a millisecond apart.
constexpr qint64 kRoundingMs = 10;

} // namespace

TEST_F(AutoScanSchedulerTest, NoTimerWhenDisabledOrNothingIsStored)
{
    m_scheduler.start();
    EXPECT_FALSE(m_scheduler.isArmed());
    EXPECT_FALSE(m_scheduler.nextScanDate().has_value());

    m_prefs.setAutoScanFrequency(AutoScanFrequency::everyHour);
    m_scheduler.start();
    ASSERT_TRUE(m_scheduler.isArmed());
    m_prefs.setAutoScanFrequency(AutoScanFrequency::disabled);
    m_scheduler.restart();
    EXPECT_FALSE(m_scheduler.isArmed());
    EXPECT_FALSE(m_scheduler.nextScanDate().has_value());
}

TEST_F(AutoScanSchedulerTest, TheNextDateIsOneIntervalAfterEachStart)
{
    const struct
    {
        AutoScanFrequency frequency;
        qint64 seconds;
    } cases[] = {
        {AutoScanFrequency::everyHour, 3600},     {AutoScanFrequency::every6Hours, 21600},
        {AutoScanFrequency::every12Hours, 43200}, {AutoScanFrequency::daily, 86400},
        {AutoScanFrequency::weekly, 604800},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        m_prefs.setAutoScanFrequency(c.frequency);
        const QDateTime before = QDateTime::currentDateTime();
        m_scheduler.start();
        const std::optional<QDateTime> next = m_scheduler.nextScanDate();
        ASSERT_TRUE(next.has_value());
        const qint64 after = before.msecsTo(*next);
        EXPECT_LE(after, c.seconds * 1000 + kRoundingMs);
        EXPECT_GE(after, c.seconds * 1000 - kSlackMs);
    }

    // A second start moves the date by the time between the two calls.
    m_prefs.setAutoScanFrequency(AutoScanFrequency::everyHour);
    m_scheduler.start();
    const QDateTime first = *m_scheduler.nextScanDate();
    QThread::msleep(1100);
    const QDateTime secondStart = QDateTime::currentDateTime();
    m_scheduler.start();
    const QDateTime second = *m_scheduler.nextScanDate();
    EXPECT_GE(first.msecsTo(second), 1000);
    EXPECT_LE(secondStart.msecsTo(second), 3600 * 1000 + kRoundingMs);
    EXPECT_GE(secondStart.msecsTo(second), 3600 * 1000 - kSlackMs);
}

TEST_F(AutoScanSchedulerTest, AChangedFrequencyWaitsForTheNextStart)
{
    m_prefs.setAutoScanFrequency(AutoScanFrequency::everyHour);
    m_scheduler.start();
    m_prefs.setAutoScanFrequency(AutoScanFrequency::weekly);
    EXPECT_LE(QDateTime::currentDateTime().msecsTo(*m_scheduler.nextScanDate()), 3600 * 1000 + kRoundingMs);
    m_prefs.setAutoScanFrequency(AutoScanFrequency::disabled);
    EXPECT_TRUE(m_scheduler.isArmed());

    m_prefs.setAutoScanFrequency(AutoScanFrequency::weekly);
    m_scheduler.restart();
    EXPECT_GT(QDateTime::currentDateTime().msecsTo(*m_scheduler.nextScanDate()), 86400 * 1000);
}

TEST_F(AutoScanSchedulerTest, TicksCallTheClosureOnTheMainThreadAndKeepRunningWithoutOne)
{
    // An hour becomes 36 ms.
    m_scheduler.setIntervalScaleForTesting(1.0 / 100000.0);
    m_prefs.setAutoScanFrequency(AutoScanFrequency::everyHour);
    m_scheduler.start();

    // Ticks without a closure pass; the timer stays.
    test::spinFor(150ms);
    EXPECT_TRUE(m_scheduler.isArmed());

    int calls = 0;
    QThread* callingThread = nullptr;
    m_scheduler.onScheduledScanTrigger = [&] {
        ++calls;
        callingThread = QThread::currentThread();
    };
    ASSERT_TRUE(test::waitUntil([&] { return calls >= 2; }));
    EXPECT_EQ(callingThread, QCoreApplication::instance()->thread());

    m_scheduler.stop();
    const int afterStop = calls;
    test::spinFor(150ms);
    EXPECT_EQ(calls, afterStop);
    EXPECT_FALSE(m_scheduler.nextScanDate().has_value());
}
