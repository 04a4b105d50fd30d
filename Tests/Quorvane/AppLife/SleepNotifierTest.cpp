#include "EventWait.h"
#include "LogindOnPrivateBus.h"
#include "linux/LogindSleepNotifier.h"

#include <QDBusConnection>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using test::FakeLogind;
using test::waitUntil;

// A fake logind on a private bus, served from its own thread and connection.
class SleepNotifierTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_bus.error().isEmpty()) << m_bus.error().toStdString(); }
    void prepareForSleep(bool start) { ASSERT_TRUE(m_bus.prepareForSleep(start)); }
    FakeLogind& logind() { return m_bus.logind(); }

    test::LogindOnPrivateBus m_bus;
};

TEST_F(SleepNotifierTest, HoldsADelayLockUntilSleepWasHandledAndTakesItAgainAfterWake)
{
    platform::LogindSleepNotifier notifier{m_bus.client()};
    QStringList events;
    QObject::connect(&notifier, &platform::SystemSleepNotifier::willSleep, [&] {
        // The lock is still held while the handlers run.
        events << QStringLiteral("sleep(lock=%1)").arg(logind().liveInhibitors());
    });
    QObject::connect(&notifier, &platform::SystemSleepNotifier::didWake,
                     [&] { events << QStringLiteral("wake"); });
    ASSERT_TRUE(notifier.start());
    ASSERT_TRUE(waitUntil([&] { return notifier.holdsDelayLock() && logind().liveInhibitors() == 1; }));
    ASSERT_EQ(logind().calls().size(), 1u);
    EXPECT_EQ(logind().calls()[0].what, QStringLiteral("sleep"));
    EXPECT_EQ(logind().calls()[0].who, QStringLiteral("Zelvix"));
    EXPECT_EQ(logind().calls()[0].mode, QStringLiteral("delay"));

    prepareForSleep(true);
    ASSERT_TRUE(waitUntil([&] { return events.size() == 1; }));
    EXPECT_EQ(events[0], QStringLiteral("sleep(lock=1)"));
    ASSERT_TRUE(waitUntil([&] { return logind().liveInhibitors() == 0; }));

    prepareForSleep(false);
    ASSERT_TRUE(waitUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events[1], QStringLiteral("wake"));
    ASSERT_TRUE(waitUntil([&] { return logind().liveInhibitors() == 1; }));
    EXPECT_EQ(logind().calls().size(), 2u);
    EXPECT_TRUE(test::PrivateBus::answersArrived(notifier));
}

// The application listens twice (its monitors' pause and the updater's wake check) and holds
// one delay lock: the wake-only listener hears both signals and never asks for a lock.
TEST_F(SleepNotifierTest, AWakeOnlyListenerHearsSleepAndWakeWithoutASecondLock)
{
    platform::LogindSleepNotifier pausing{m_bus.client()};
    platform::LogindSleepNotifier wakeOnly{m_bus.client(), platform::LogindSleepNotifier::DelayLock::none};
    int sleeps = 0;
    int wakes = 0;
    QObject::connect(&wakeOnly, &platform::SystemSleepNotifier::willSleep, [&] { ++sleeps; });
    QObject::connect(&wakeOnly, &platform::SystemSleepNotifier::didWake, [&] { ++wakes; });
    ASSERT_TRUE(pausing.start());
    ASSERT_TRUE(wakeOnly.start());
    ASSERT_TRUE(waitUntil([&] { return pausing.holdsDelayLock(); }));

    prepareForSleep(true);
    ASSERT_TRUE(waitUntil([&] { return sleeps == 1 && logind().liveInhibitors() == 0; }));
    prepareForSleep(false);
    ASSERT_TRUE(waitUntil([&] { return wakes == 1 && pausing.holdsDelayLock(); }));
    EXPECT_FALSE(wakeOnly.holdsDelayLock());
    EXPECT_EQ(logind().liveInhibitors(), 1);
    EXPECT_EQ(logind().calls().size(), 2u) << "the pausing listener's lock, taken at start and again after wake";
    EXPECT_TRUE(test::PrivateBus::answersArrived(pausing));
}

TEST_F(SleepNotifierTest, StartingTwiceListensOnce)
{
    platform::LogindSleepNotifier notifier{m_bus.client()};
    int sleeps = 0;
    QObject::connect(&notifier, &platform::SystemSleepNotifier::willSleep, [&] { ++sleeps; });
    ASSERT_TRUE(notifier.start());
    ASSERT_TRUE(notifier.start());
    ASSERT_TRUE(waitUntil([&] { return logind().liveInhibitors() == 1; }));
    prepareForSleep(true);
    ASSERT_TRUE(waitUntil([&] { return sleeps >= 1; }));
    test::spinFor(std::chrono::milliseconds(100));
    EXPECT_EQ(sleeps, 1);
    EXPECT_EQ(logind().calls().size(), 1u);
}

TEST_F(SleepNotifierTest, ARefusedLockStillDeliversTheSignals)
{
    logind().setRefusing(true);
    platform::LogindSleepNotifier notifier{m_bus.client()};
    int wakes = 0;
    QObject::connect(&notifier, &platform::SystemSleepNotifier::didWake, [&] { ++wakes; });
    ASSERT_TRUE(notifier.start());
    ASSERT_TRUE(waitUntil([&] { return logind().calls().size() == 1; }));
    prepareForSleep(true);
    prepareForSleep(false);
    ASSERT_TRUE(waitUntil([&] { return wakes == 1 && logind().calls().size() == 2; }));
    ASSERT_TRUE(test::PrivateBus::answersArrived(notifier));
    EXPECT_FALSE(notifier.holdsDelayLock());
}

TEST_F(SleepNotifierTest, SignalsFromAnyoneButLogindAreIgnored)
{
    platform::LogindSleepNotifier notifier{m_bus.client()};
    int sleeps = 0;
    QObject::connect(&notifier, &platform::SystemSleepNotifier::willSleep, [&] { ++sleeps; });
    ASSERT_TRUE(notifier.start());
    const QString impostor = QStringLiteral("impostor-") + m_bus.client().name();
    ASSERT_TRUE(
        FakeLogind::sendPrepareForSleep(QDBusConnection::connectToBus(m_bus.address(), impostor), true));
    test::spinFor(std::chrono::milliseconds(200));
    EXPECT_EQ(sleeps, 0);
    QDBusConnection::disconnectFromBus(impostor);
}

TEST(SleepNotifier, WithoutABusItCannotStart)
{
    platform::LogindSleepNotifier notifier{QDBusConnection(QStringLiteral("no-such-connection"))};
    EXPECT_FALSE(notifier.start());
}

} // namespace
} // namespace zelvix
