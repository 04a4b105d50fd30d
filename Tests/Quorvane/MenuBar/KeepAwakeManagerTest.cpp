/*
 * Checks that KeepAwakeManager holds at most one sleep inhibitor and that its state, expiry time
 * and timer agree with it. Most tests go through the logind inhibitor to a fake service on a
 * private bus, which records the calls and counts the inhibitors still open. The last test uses an
 * in-memory inhibitor to follow a longer sequence. Refusal, a missing service and an unreachable
 * bus must each leave the manager inactive.
 */
#include "EventWait.h"
#include "KeepAwakeManager.h"
#include "LogindOnPrivateBus.h"
#include "fake/FakeSleepInhibitor.h"
#include "linux/LogindSleepInhibitor.h"

#include <QDBusConnection>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using test::FakeLogind;
using test::waitUntil;

// A private bus with a fake logind served from its own thread and connection; the
// manager talks to it over a second connection, as the app talks to the real one.
class KeepAwakeManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_bus.error().isEmpty()) << m_bus.error().toStdString();
        // logind hands out an inhibitor as a file descriptor and the lock lasts until it is
        // closed, so a connection that cannot pass descriptors could not carry the reply.
        ASSERT_TRUE(m_bus.client().connectionCapabilities() & QDBusConnection::UnixFileDescriptorPassing);
    }

    std::unique_ptr<KeepAwakeManager> makeManager() const
    {
        return std::make_unique<KeepAwakeManager>(std::make_unique<platform::LogindSleepInhibitor>(
            m_bus.client()));
    }

    // The fake serves its side from another thread, so a new or closed inhibitor may show there a
    // little after the manager call returns. The count is polled for that reason.
    bool liveInhibitorsBecome(int count) const
    {
        return waitUntil([&] { return logind().liveInhibitors() == count; });
    }

    FakeLogind& logind() const { return m_bus.logind(); }

    test::LogindOnPrivateBus m_bus;
};

TEST_F(KeepAwakeManagerTest, EnableWithoutLimitHoldsOneIdleAndSleepInhibitor)
{
    auto manager = makeManager();
    int activeSignals = 0;
    QObject::connect(manager.get(), &KeepAwakeManager::isActiveChanged, [&] { ++activeSignals; });

    // No limit means no expiry time and no timer, yet the manager is active at once and announces
    // it once.
    manager->enable(std::nullopt);

    EXPECT_TRUE(manager->isActive());
    EXPECT_EQ(activeSignals, 1);
    EXPECT_FALSE(manager->expiresAt());
    EXPECT_FALSE(manager->hasExpiryTimer());
    EXPECT_NE(manager->assertionID(), 0u);
    ASSERT_EQ(logind().calls().size(), 1u);
    const auto call = logind().calls().front();
    // One request covers both idle and sleep, as a colon-separated list.
    EXPECT_EQ(call.what, QStringLiteral("idle:sleep"));
    EXPECT_EQ(call.who, QStringLiteral("Zelvix"));
    EXPECT_EQ(call.why, QStringLiteral("Zelvix: Keep Awake"));
    EXPECT_EQ(call.mode, QStringLiteral("block"));
    EXPECT_TRUE(liveInhibitorsBecome(1));
}

// Two calls reach logind but one inhibitor stays open, and the ID changes, so the second enable
// replaces the first hold instead of adding to it.
TEST_F(KeepAwakeManagerTest, EnableAgainReleasesTheOldInhibitorAndRestartsThePeriod)
{
    auto manager = makeManager();
    const QDateTime beforeFirst = QDateTime::currentDateTime();
    manager->enable(3600);
    ASSERT_TRUE(manager->expiresAt());
    // The exact start time is unknown, so the expiry is held between the clock read before the
    // call and the clock read now, each plus 3600 seconds.
    EXPECT_GE(*manager->expiresAt(), beforeFirst.addSecs(3600));
    EXPECT_LE(*manager->expiresAt(), QDateTime::currentDateTime().addSecs(3600));
    const quint32 firstID = manager->assertionID();

    const QDateTime beforeSecond = QDateTime::currentDateTime();
    manager->enable(7200);

    EXPECT_TRUE(manager->isActive());
    EXPECT_NE(manager->assertionID(), firstID);
    ASSERT_TRUE(manager->expiresAt());
    EXPECT_GE(*manager->expiresAt(), beforeSecond.addSecs(7200));
    EXPECT_LE(*manager->expiresAt(), QDateTime::currentDateTime().addSecs(7200));
    EXPECT_TRUE(manager->hasExpiryTimer());
    EXPECT_EQ(logind().calls().size(), 2u);
    EXPECT_TRUE(liveInhibitorsBecome(1));
}

TEST_F(KeepAwakeManagerTest, DisableReleasesAndASecondDisableChangesNothing)
{
    auto manager = makeManager();
    manager->enable(1800);
    ASSERT_TRUE(liveInhibitorsBecome(1));

    manager->disable();
    EXPECT_FALSE(manager->isActive());
    EXPECT_FALSE(manager->expiresAt());
    EXPECT_FALSE(manager->hasExpiryTimer());
    EXPECT_EQ(manager->assertionID(), 0u);
    EXPECT_TRUE(liveInhibitorsBecome(0));

    int notifications = 0;
    // Connected after the first disable, so only signals from the second one are counted.
    QObject::connect(manager.get(), &KeepAwakeManager::isActiveChanged, [&] { ++notifications; });
    QObject::connect(manager.get(), &KeepAwakeManager::expiresAtChanged, [&] { ++notifications; });
    manager->disable();
    EXPECT_EQ(notifications, 0);
    EXPECT_EQ(logind().calls().size(), 1u);
}

TEST_F(KeepAwakeManagerTest, TimedPeriodEndsByItself)
{
    auto manager = makeManager();
    // The period is in seconds and may be a fraction, so 0.2 ends within the wait below.
    manager->enable(0.2);
    ASSERT_TRUE(manager->isActive());
    ASSERT_TRUE(liveInhibitorsBecome(1));

    EXPECT_TRUE(waitUntil([&] { return !manager->isActive(); }));
    EXPECT_FALSE(manager->expiresAt());
    EXPECT_FALSE(manager->hasExpiryTimer());
    EXPECT_EQ(manager->assertionID(), 0u);
    EXPECT_TRUE(liveInhibitorsBecome(0));
}

// disable() is not called here, so the release must come from destroying the manager and the
// inhibitor it owns.
TEST_F(KeepAwakeManagerTest, DestroyingTheManagerReleasesItsInhibitor)
{
    auto manager = makeManager();
    manager->enable(std::nullopt);
    ASSERT_TRUE(liveInhibitorsBecome(1));
    manager.reset();
    EXPECT_TRUE(liveInhibitorsBecome(0));
}

TEST_F(KeepAwakeManagerTest, RefusedInhibitorLeavesKeepAwakeInactive)
{
    logind().setRefusing(true);
    auto manager = makeManager();
    manager->enable(3600);

    EXPECT_FALSE(manager->isActive());
    EXPECT_FALSE(manager->expiresAt());
    EXPECT_FALSE(manager->hasExpiryTimer());
    EXPECT_EQ(manager->assertionID(), 0u);
    // The request did reach logind and was refused, so the one-hour period must not start either.
    EXPECT_EQ(logind().calls().size(), 1u);
}

TEST_F(KeepAwakeManagerTest, BusWithoutLogindLeavesKeepAwakeInactive)
{
    // Gives up the service name while the bus keeps running, so the request finds no receiver and
    // the fake records no call.
    m_bus.service().unregisterService(QStringLiteral("org.freedesktop.login1"));
    auto manager = makeManager();
    manager->enable(std::nullopt);

    EXPECT_FALSE(manager->isActive());
    EXPECT_EQ(manager->assertionID(), 0u);
    EXPECT_TRUE(logind().calls().empty());
}

TEST(KeepAwakeManagerWithoutBusTest, UnreachableBusLeavesKeepAwakeInactive)
{
    const QString name = QStringLiteral("keep-awake-nowhere");
    QDBusConnection nowhere = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/zelvix-bus"), name);
    ASSERT_FALSE(nowhere.isConnected());
    {
        // The inner block destroys the manager and its inhibitor before the named connection is
        // removed.
        KeepAwakeManager manager(std::make_unique<platform::LogindSleepInhibitor>(nowhere));
        manager.enable(1800);
        EXPECT_FALSE(manager.isActive());
        EXPECT_FALSE(manager.expiresAt());
        EXPECT_FALSE(manager.hasExpiryTimer());
    }
    QDBusConnection::disconnectFromBus(name);
}

TEST(KeepAwakeManagerHoldsTest, AtMostOneHoldThroughAnySequence)
{
    auto inhibitor = std::make_unique<platform::FakeSleepInhibitor>();
    // Taken before the move, because the manager owns the inhibitor afterwards. The pointer is
    // good for as long as the manager keeps it.
    auto* fake = inhibitor.get();
    KeepAwakeManager manager(std::move(inhibitor));

    manager.enable(1800);
    manager.enable(std::nullopt);
    manager.enable(3600);
    EXPECT_EQ(fake->held().size(), 1u);
    // The single hold left must be the one whose ID the manager reports, not one from an earlier
    // enable.
    EXPECT_EQ(fake->held().count(manager.assertionID()), 1u);

    manager.disable();
    manager.disable();
    EXPECT_TRUE(fake->held().empty());

    // Set after the hold has been released, so the refused enable starts from an inactive manager.
    fake->setRefusing(true);
    manager.enable(std::nullopt);
    EXPECT_FALSE(manager.isActive());
    EXPECT_TRUE(fake->held().empty());
    // Four calls to enable make four attempts, the refused one included, and disable adds none.
    EXPECT_EQ(fake->acquireCount(), 4);
}

} // namespace
} // namespace zelvix
