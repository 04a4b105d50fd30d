#include "EventWait.h"
#include "FakeLogind.h"
#include "PrivateBus.h"
#include "linux/LogindSleepNotifier.h"

#include <QDBusConnection>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>

namespace zelvix {
namespace {

using test::FakeLogind;
using test::waitUntil;

// A fake logind on a private bus, served from its own thread and connection.
class SleepNotifierTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_bus.address().isEmpty()) << m_bus.error().toStdString();
        static std::atomic<int> counter{0};
        const QString suffix = QString::number(++counter);
        m_serviceName = QStringLiteral("sleep-logind-") + suffix;
        m_clientName = QStringLiteral("sleep-client-") + suffix;
        m_logind = new FakeLogind;
        m_logind->moveToThread(&m_logindThread);
        m_logindThread.start();
        QDBusConnection service = QDBusConnection::connectToBus(m_bus.address(), m_serviceName);
        ASSERT_TRUE(service.registerObject(QStringLiteral("/org/freedesktop/login1"), m_logind,
                                           QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.login1")));
        ASSERT_TRUE(QDBusConnection::connectToBus(m_bus.address(), m_clientName).isConnected());
    }
    void TearDown() override
    {
        QDBusConnection::disconnectFromBus(m_clientName);
        QDBusConnection::disconnectFromBus(m_serviceName);
        m_logindThread.quit();
        m_logindThread.wait();
        delete m_logind;
    }
    void prepareForSleep(bool start)
    {
        ASSERT_TRUE(FakeLogind::sendPrepareForSleep(QDBusConnection(m_serviceName), start));
    }

    test::PrivateBus m_bus;
    QThread m_logindThread;
    FakeLogind* m_logind = nullptr;
    QString m_serviceName;
    QString m_clientName;
};

TEST_F(SleepNotifierTest, HoldsADelayLockUntilSleepWasHandledAndTakesItAgainAfterWake)
{
    platform::LogindSleepNotifier notifier{QDBusConnection(m_clientName)};
    QStringList events;
    QObject::connect(&notifier, &platform::SystemSleepNotifier::willSleep, [&] {
        // The lock is still held while the handlers run.
        events << QStringLiteral("sleep(lock=%1)").arg(m_logind->liveInhibitors());
    });
    QObject::connect(&notifier, &platform::SystemSleepNotifier::didWake,
                     [&] { events << QStringLiteral("wake"); });
    ASSERT_TRUE(notifier.start());
    ASSERT_TRUE(waitUntil([&] { return notifier.holdsDelayLock() && m_logind->liveInhibitors() == 1; }));
    ASSERT_EQ(m_logind->calls().size(), 1u);
    EXPECT_EQ(m_logind->calls()[0].what, QStringLiteral("sleep"));
    EXPECT_EQ(m_logind->calls()[0].who, QStringLiteral("Zelvix"));
    EXPECT_EQ(m_logind->calls()[0].mode, QStringLiteral("delay"));

    prepareForSleep(true);
    ASSERT_TRUE(waitUntil([&] { return events.size() == 1; }));
    EXPECT_EQ(events[0], QStringLiteral("sleep(lock=1)"));
    ASSERT_TRUE(waitUntil([&] { return m_logind->liveInhibitors() == 0; }));

    prepareForSleep(false);
    ASSERT_TRUE(waitUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events[1], QStringLiteral("wake"));
    ASSERT_TRUE(waitUntil([&] { return m_logind->liveInhibitors() == 1; }));
    EXPECT_EQ(m_logind->calls().size(), 2u);
}

TEST_F(SleepNotifierTest, StartingTwiceListensOnce)
{
    platform::LogindSleepNotifier notifier{QDBusConnection(m_clientName)};
    int sleeps = 0;
    QObject::connect(&notifier, &platform::SystemSleepNotifier::willSleep, [&] { ++sleeps; });
    ASSERT_TRUE(notifier.start());
    ASSERT_TRUE(notifier.start());
    ASSERT_TRUE(waitUntil([&] { return m_logind->liveInhibitors() == 1; }));
    prepareForSleep(true);
    ASSERT_TRUE(waitUntil([&] { return sleeps >= 1; }));
    test::spinFor(std::chrono::milliseconds(100));
    EXPECT_EQ(sleeps, 1);
    EXPECT_EQ(m_logind->calls().size(), 1u);
}

TEST_F(SleepNotifierTest, ARefusedLockStillDeliversTheSignals)
{
    m_logind->setRefusing(true);
    platform::LogindSleepNotifier notifier{QDBusConnection(m_clientName)};
    int wakes = 0;
    QObject::connect(&notifier, &platform::SystemSleepNotifier::didWake, [&] { ++wakes; });
    ASSERT_TRUE(notifier.start());
    ASSERT_TRUE(waitUntil([&] { return m_logind->calls().size() == 1; }));
    prepareForSleep(true);
    prepareForSleep(false);
    ASSERT_TRUE(waitUntil([&] { return wakes == 1; }));
    EXPECT_FALSE(notifier.holdsDelayLock());
}

TEST_F(SleepNotifierTest, SignalsFromAnyoneButLogindAreIgnored)
{
    platform::LogindSleepNotifier notifier{QDBusConnection(m_clientName)};
    int sleeps = 0;
    QObject::connect(&notifier, &platform::SystemSleepNotifier::willSleep, [&] { ++sleeps; });
    ASSERT_TRUE(notifier.start());
    const QString impostor = QStringLiteral("impostor-") + m_clientName;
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
