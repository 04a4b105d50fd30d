#include "EventWait.h"
#include "PrivateBus.h"
#include "linux/DBusSessionInstance.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using platform::DBusSessionInstance;
using platform::SessionInstance;
using test::waitUntil;

class SessionHandoverTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_FALSE(m_bus.address().isEmpty()) << m_bus.error().toStdString(); }
    void TearDown() override
    {
        for (const QString& name : m_connections)
            QDBusConnection::disconnectFromBus(name);
    }

    /// A connection of its own to the private bus, as a separate launch would have.
    QDBusConnection connection(const QString& name)
    {
        m_connections << name;
        return QDBusConnection::connectToBus(m_bus.address(), name);
    }

    test::PrivateBus m_bus;
    QStringList m_connections;
};

// Of two launches the bus gives the name to one; when that one ends, the name is free again
// and the next claim wins it, so a copy that ended never locks the user out. A copy that
// relaunches itself (an update) gives the name up first, for the program it starts.
TEST_F(SessionHandoverTest, OneOfTwoHoldsTheNameAndItIsFreeOnceTheHolderEnds)
{
    auto first = std::make_unique<DBusSessionInstance>(connection(QStringLiteral("first")),
                                                       DBusSessionInstance::applicationName);
    DBusSessionInstance second(connection(QStringLiteral("second")), DBusSessionInstance::applicationName);
    EXPECT_EQ(first->claim(), SessionInstance::Role::primary);
    EXPECT_EQ(second.claim(), SessionInstance::Role::secondary);
    EXPECT_EQ(first->claim(), SessionInstance::Role::primary) << "asking again changes nothing";

    first.reset();
    EXPECT_EQ(second.claim(), SessionInstance::Role::primary);
    QDBusConnection observer = connection(QStringLiteral("observer"));
    EXPECT_TRUE(observer.interface()->isServiceRegistered(DBusSessionInstance::applicationName).value());

    EXPECT_TRUE(second.release());
    EXPECT_FALSE(second.release()) << "nothing left to give up";
    EXPECT_FALSE(observer.interface()->isServiceRegistered(DBusSessionInstance::applicationName).value());
    DBusSessionInstance relaunched(connection(QStringLiteral("relaunched")), DBusSessionInstance::applicationName);
    EXPECT_EQ(relaunched.claim(), SessionInstance::Role::primary);
}

TEST_F(SessionHandoverTest, WithoutASessionBusTheLaunchRunsAlone)
{
    DBusSessionInstance lonely(QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"),
                                                             QStringLiteral("nowhere")),
                               DBusSessionInstance::applicationName);
    m_connections << QStringLiteral("nowhere");
    EXPECT_EQ(lonely.claim(), SessionInstance::Role::alone);
    EXPECT_FALSE(lonely.activatePrimary());
}

// The built program started while a copy holds the session asks that copy for its window and
// ends with success, having started nothing of its own.
TEST_F(SessionHandoverTest, ASecondLaunchOfTheProgramOpensTheRunningWindowAndEnds)
{
    DBusSessionInstance running(connection(QStringLiteral("running")), DBusSessionInstance::applicationName);
    ASSERT_EQ(running.claim(), SessionInstance::Role::primary);
    int activations = 0;
    QObject::connect(&running, &SessionInstance::activationRequested, [&] { ++activations; });

    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_bus.address());
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("ZELVIX_NETWORK_LOOPBACK_ONLY"), QStringLiteral("1"));
    // Had it gone on, it would have written here, never in the user's folders.
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
    // Qt's own caches at exit are not this test's business.
    environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0"));
    QProcess launch;
    launch.setProcessEnvironment(environment);
    launch.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    launch.start(QStringLiteral(ZELVIX_APP_BUNDLE "/Contents/MacOS/Quorvane"), {});
    ASSERT_TRUE(launch.waitForStarted());
    // The launch waits on our answer, which this thread's event loop gives.
    ASSERT_TRUE(waitUntil([&] { return launch.state() == QProcess::NotRunning; }, std::chrono::minutes(3)));
    EXPECT_EQ(launch.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(launch.exitCode(), 0);
    EXPECT_EQ(activations, 1);
    EXPECT_FALSE(QDir(home.filePath(QStringLiteral("config/zelvix"))).exists())
        << "the second launch read no settings and wrote none";
}

} // namespace
} // namespace zelvix
