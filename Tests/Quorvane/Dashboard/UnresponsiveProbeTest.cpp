/*
 * Checks how applications that stop answering are told from those that do, against real processes
 * on a private D-Bus bus. Helper programs each own a bus name; stopping one with SIGSTOP keeps its
 * name on the bus while it answers nothing, which is how a hang looks from outside. The tests move
 * from the detector with a real pinger, through the lookup of name owners, to a dashboard model
 * that lists the frozen application. The last test needs no bus and scripts the pinger to fix the
 * order of answer and time-out.
 */
#include "DashboardFakes.h"
#include "DashboardTestSupport.h"
#include "PrivateBus.h"
#include "UnresponsiveAppDetector.h"
#include "linux/DBusBusNameOwners.h"
#include "linux/DBusPeerPinger.h"

#include <QDBusConnection>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <csignal>

namespace zelvix::test {
namespace {

/// One of the small programs owning a name on the test's bus.
class NameOwner
{
public:
    // Returns once the helper has printed its first line or a wait has run out. Only the line
    // "ready" sets the flag, so a test must check `ready()` before it relies on the name being
    // owned.
    NameOwner(const QString& address, const QString& name)
    {
        m_process.start(QStringLiteral(ZELVIX_BUS_NAME_OWNER), {address, name});
        if (m_process.waitForStarted(5000) && m_process.waitForReadyRead(10000))
            m_ready = m_process.readLine().trimmed() == "ready";
    }
    ~NameOwner()
    {
        // The process id is 0 when nothing runs, and `kill(0, ...)` would signal the test's whole
        // process group.
        if (pid() > 0)
            ::kill(pid(), SIGCONT); // a stopped process cannot be reaped
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    bool ready() const { return m_ready; }
    qint32 pid() const { return qint32(m_process.processId()); }

private:
    QProcess m_process;
    bool m_ready = false;
};

// Runs the asynchronous check to its end and returns its verdict, true meaning unresponsive. The
// time is taken after the wait, so it is never shorter than the check itself. The wait uses EXPECT
// because gtest's ASSERT macros cannot be used in a function that returns a value.
bool probe(platform::ApplicationPinger& pinger, const QString& name, double timeout, qint64* elapsedMs = nullptr)
{
    QElapsedTimer clock;
    clock.start();
    QFuture<bool> answer = UnresponsiveAppDetector::isUnresponsive(name, timeout, pinger);
    EXPECT_TRUE(waitUntil([&] { return answer.isFinished(); }, std::chrono::seconds(20)));
    if (elapsedMs)
        *elapsedMs = clock.elapsed();
    return answer.result();
}

// Gives each test its own bus and its own named connection to it.
class UnresponsiveProbeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString();
        // Qt keeps connections by name and would hand back the existing one for a name in use, so
        // the counter makes each name new: probe-1, probe-2 and so on.
        connection = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus.address(), QStringLiteral("probe-%1").arg(++s_connections)));
        ASSERT_TRUE(connection->isConnected());
    }
    void TearDown() override
    {
        // The name is copied first because the connection object is gone by the time it is needed.
        // Qt closes a connection only after its last QDBusConnection copy is destroyed, so the
        // reset comes before the disconnect.
        const QString name = connection->name();
        connection.reset();
        QDBusConnection::disconnectFromBus(name);
    }

    PrivateBus bus;
    std::unique_ptr<QDBusConnection> connection;
    static inline int s_connections = 0;
};

TEST_F(UnresponsiveProbeTest, AnAnsweringServiceIsResponsiveAndASilentOneHungAfterTheTimeOut)
{
    NameOwner answers(bus.address(), QStringLiteral("org.zelvix.test.Answers"));
    NameOwner silent(bus.address(), QStringLiteral("org.zelvix.test.Silent"));
    ASSERT_TRUE(answers.ready());
    ASSERT_TRUE(silent.ready());
    ASSERT_EQ(::kill(silent.pid(), SIGSTOP), 0); // it keeps its name but answers nothing
    // `kill` returns before the signal has taken effect, and a process not yet stopped could still
    // answer the ping.
    ASSERT_TRUE(waitUntil([&] { return isFullyStopped(silent.pid()); }));

    platform::DBusPeerPinger pinger(*connection);
    EXPECT_FALSE(probe(pinger, QStringLiteral("org.zelvix.test.Answers"), 1.0));
    qint64 elapsed = 0;
    EXPECT_TRUE(probe(pinger, QStringLiteral("org.zelvix.test.Silent"), 1.0, &elapsed));
    EXPECT_GE(elapsed, 1000); // decided by the time-out, not by an answer

    // The blocking form, as a worker uses it, agrees.
    EXPECT_FALSE(UnresponsiveAppDetector::isUnresponsiveNow(QStringLiteral("org.zelvix.test.Answers"), 1.0, pinger));
    EXPECT_TRUE(UnresponsiveAppDetector::isUnresponsiveNow(QStringLiteral("org.zelvix.test.Silent"), 0.3, pinger));

    // A name nobody owns gets an error reply at once: that is an answer.
    EXPECT_FALSE(probe(pinger, QStringLiteral("org.zelvix.test.Nobody"), 1.0));
    // Continued, the silent one answers again.
    ::kill(silent.pid(), SIGCONT);
    EXPECT_FALSE(probe(pinger, QStringLiteral("org.zelvix.test.Silent"), 5.0));
}

TEST_F(UnresponsiveProbeTest, TheBusTellsWhichProcessOwnsWhichName)
{
    NameOwner answers(bus.address(), QStringLiteral("org.zelvix.test.Owner"));
    ASSERT_TRUE(answers.ready());
    platform::DBusBusNameOwners owners(*connection);
    const auto names = owners.wellKnownNamesByPid();
    // `value` gives an empty list for an unknown process, so a missing owner fails the comparison.
    // The exact match also means that the connection's unique name, such as ":1.2", must not be
    // listed.
    EXPECT_EQ(names.value(answers.pid()), QStringList{QStringLiteral("org.zelvix.test.Owner")});
}

TEST_F(UnresponsiveProbeTest, TheDashboardListsTheApplicationThatDoesNotAnswer)
{
    NameOwner answers(bus.address(), QStringLiteral("org.zelvix.test.Calm"));
    NameOwner silent(bus.address(), QStringLiteral("org.zelvix.test.Frozen"));
    ASSERT_TRUE(answers.ready() && silent.ready());
    ASSERT_EQ(::kill(silent.pid(), SIGSTOP), 0);
    ASSERT_TRUE(waitUntil([&] { return isFullyStopped(silent.pid()); }));

    DashboardFakes fakes;
    auto calm = application(answers.pid(), QStringLiteral("Calm"));
    calm.busName = QStringLiteral("org.zelvix.test.Calm");
    // Stopped from outside without the list knowing, as a hang would look.
    auto frozen = application(silent.pid(), QStringLiteral("Frozen"));
    frozen.busName = QStringLiteral("org.zelvix.test.Frozen");
    fakes.applications->setApplications({calm, frozen});
    fakes.collectors->setProcesses({row(10, QStringLiteral("shell"))});
    // The lambda below keeps a reference to the pinger, so it must outlive the model. Declared
    // earlier, it is destroyed later.
    platform::DBusPeerPinger pinger(*connection);
    DashboardEnvironment env = fakes.environment();
    env.isUnresponsive = [&pinger](const platform::RunningApplication& app, double timeout) {
        // Dereferenced without a check, so each application given to the fakes here needs a bus
        // name.
        return UnresponsiveAppDetector::isUnresponsive(*app.busName, timeout, pinger);
    };
    DashboardViewModel model(env);
    model.refreshNow();
    // The verdict arrives only after the ping has timed out, so the list is polled. The comparison
    // that follows also proves that the answering application is not in it.
    ASSERT_TRUE(waitUntil([&] { return !model.unresponsiveProcesses().empty(); }, std::chrono::seconds(20)));
    EXPECT_EQ(model.unresponsiveProcessIDs(), QSet<qint32>{silent.pid()});
    EXPECT_EQ(model.unresponsiveProcesses().front().name, QStringLiteral("Frozen"));
}

TEST(UnresponsiveAppDetectorTest, TheFirstReportDecides)
{
    struct ScriptedPinger final : platform::ApplicationPinger
    {
        // Callbacks kept back by `ping`, so the test decides when, or whether, an answer comes.
        std::vector<std::function<void()>> pending;
        bool answersWithin(const QString&, std::chrono::milliseconds) override { return true; }
        void ping(const QString& name, std::function<void()> answered) override
        {
            if (name == QLatin1String("instant"))
                answered();
            else
                pending.push_back(std::move(answered));
        }
    } pinger;
    EXPECT_FALSE(probe(pinger, QStringLiteral("instant"), 1.0));
    // Its callback is only stored, so the 0.05 second limit is what finishes the future, with
    // true.
    QFuture<bool> late = UnresponsiveAppDetector::isUnresponsive(QStringLiteral("late"), 0.05, pinger);
    ASSERT_TRUE(waitUntil([&] { return late.isFinished(); }));
    EXPECT_TRUE(late.result());
    // "instant" was never stored, so the first entry is the callback for "late". Running it must
    // neither add a second result to the finished future nor turn the verdict to false.
    pinger.pending.front()(); // an answer after the time-out is ignored
    EXPECT_EQ(late.resultCount(), 1);
    EXPECT_TRUE(late.result());
}

} // namespace
} // namespace zelvix::test
