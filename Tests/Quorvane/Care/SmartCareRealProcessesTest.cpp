/*
 * Runs smart care against real processes that hold a bus name and never answer, to check which of
 * them a run closes. The fixture starts a private bus and builds the real application list, probe
 * and signaller on it; each FrozenApplication supplies a launcher entry and a process. The scan,
 * the run and the closing go through the same scanner and card model as in use, while the
 * clean-ups stay scripted. Programs must be listed with their bus names before the scan starts, or
 * there would be nothing to ask.
 */
#include "EventWait.h"
#include "PrivateBus.h"
#include "SmartCareCardModel.h"
#include "SmartCareFakes.h"
#include "SmartCareScanner.h"
#include "UnresponsiveAppDetector.h"
#include "linux/DBusBusNameOwners.h"
#include "linux/DBusPeerPinger.h"
#include "linux/DesktopRunningApplicationList.h"
#include "linux/PidfdProcessSignaller.h"
#include "linux/ProcfsProcessTable.h"

#include <QDBusConnection>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

namespace zelvix::test {
namespace {

using Kind = SmartCareState::Kind;

// Gives the state letter from the process's stat file, or '?' when it cannot be read, as when the
// process is gone. 'T' means stopped by a signal.
char stateOf(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return '?';
    const QByteArray text = status.readAll();
    // The program name stands in parentheses and may itself contain spaces or a ')', so the last
    // ')' is the sure end of it. In "12 (a) b) T 1" the letter two places after that one is T.
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && close + 2 < text.size() ? text.at(close + 2) : '?';
}

// One launcher entry whose program (a copy of the frozen owner under a name of its own) takes
// the entry's identifier as its bus name and then never answers.
class FrozenApplication
{
public:
    FrozenApplication(const QTemporaryDir& folder, const QString& busAddress, const QString& id)
        : m_address(busAddress), m_id(id)
    {
        // The test's own pid in the name keeps two test processes running at the same time from
        // using the same program name.
        m_program = folder.filePath(id + QStringLiteral("-%1").arg(::getpid()));
        EXPECT_TRUE(QFile::copy(QStringLiteral(ZELVIX_FROZEN_BUS_OWNER), m_program));
        // The copy must be executable for start() to work; it needs no write permission.
        QFile::setPermissions(m_program, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile entry(folder.filePath(QStringLiteral("applications/") + id + QStringLiteral(".desktop")));
        EXPECT_TRUE(entry.open(QIODevice::WriteOnly));
        // The shown name is the last part of the identifier, and Exec names this copy, which no
        // other entry uses.
        entry.write(QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=%2\n")
                        .arg(id.section('.', -1), m_program)
                        .toUtf8());
    }
    ~FrozenApplication()
    {
        // The pid is 0 when nothing runs, and kill() with pid 0 would signal the test's whole
        // process group.
        if (m_process.processId() > 0)
            ::kill(pid_t(m_process.processId()), SIGCONT);
        m_process.kill();
        // Waits until the process has ended, so the QProcess is not destroyed while its child
        // still runs.
        m_process.waitForFinished(5000);
    }
    // Gives true only once the program has printed "ready". It can be called again after the
    // process has ended, and then starts the same program under a new pid.
    bool start()
    {
        m_process.start(m_program, {m_address, m_id});
        return m_process.waitForStarted(5000) && m_process.waitForReadyRead(10000) &&
               m_process.readLine().trimmed() == "ready";
    }
    // Read afresh at each call, so after a restart it gives the new pid.
    qint32 pid() const { return qint32(m_process.processId()); }
    QProcess& process() { return m_process; }
    const QString& id() const { return m_id; }

private:
    QString m_address;
    QString m_id;
    QString m_program;
    QProcess m_process;
};

// The run on real processes: the real list of running applications (launcher entries, bus
// names from a private bus), the real probe, quit request and force.
class SmartCareRealProcessesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString();
        ASSERT_TRUE(folder.isValid());
        // FrozenApplication writes its launcher entry into this folder and does not create it.
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("applications")));
        // A named connection to the private bus, so the probes do not depend on the user's session
        // bus.
        connection = std::make_unique<QDBusConnection>(
            QDBusConnection::connectToBus(bus.address(), QStringLiteral("care-test")));
        ASSERT_TRUE(connection->isConnected());
        owners = std::make_unique<platform::DBusBusNameOwners>(*connection);
        pinger = std::make_unique<platform::DBusPeerPinger>(*connection);
        platform::DesktopRunningApplicationList::Facilities facilities;
        // The facilities hold plain pointers to the fixture's members, which therefore have to
        // outlive the list.
        facilities.table = &table;
        facilities.signaller = &signaller;
        facilities.busNames = owners.get();
        facilities.applicationFolders = {folder.filePath(QStringLiteral("applications"))};
        list = std::make_shared<platform::DesktopRunningApplicationList>(facilities);
    }
    void TearDown() override
    {
        // Taken down in reverse: the list uses the owners, and the owners and the pinger use the
        // connection.
        list.reset();
        pinger.reset();
        owners.reset();
        connection.reset();
        // The named connection closes only when no QDBusConnection object refers to it, so the
        // fixture's own handle is dropped first.
        QDBusConnection::disconnectFromBus(QStringLiteral("care-test"));
    }

    // Starts from the scripted services and replaces four of them: the application list, the
    // probe, the process list and the wait. The clean-ups remain scripted, so the run frees
    // nothing on disk.
    SmartCareServices services(const std::vector<FrozenApplication*>& apps)
    {
        SmartCareServices s = neighbours.services();
        s.applications = [l = list]() -> platform::RunningApplicationList& { return *l; };
        // Captures a plain pointer; the scanner lives inside the test body and is gone before
        // TearDown() drops the pinger.
        s.isUnresponsive = [p = pinger.get()](const QString& name, double timeout) {
            return UnresponsiveAppDetector::isUnresponsiveNow(name, timeout, *p);
        };
        // Ignores the limit and reads the pids when called, not when the services are made.
        s.largestProcesses = [apps](int) {
            std::vector<ProcessInfoEntry> rows;
            for (FrozenApplication* app : apps)
                rows.push_back(processRow(app->pid()));
            return rows;
        };
        // Waits in real time, since a process needs time to end after a signal; the three quick
        // looks of the scripted wait could give up too early.
        s.waitFor = &SmartCareServices::pollUntil;
        return s;
    }

    // Listed with its bus name, so the scan can ask it.
    bool listedWithName(qint32 pid)
    {
        // A listed application without a bus name gives false, as does a pid not listed yet, so
        // the caller can keep polling.
        for (const platform::RunningApplication& app : list->runningApplications()) {
            if (app.pid == pid)
                return app.busName.has_value();
        }
        return false;
    }

    PrivateBus bus;
    QTemporaryDir folder;
    std::unique_ptr<QDBusConnection> connection;
    std::unique_ptr<platform::DBusBusNameOwners> owners;
    std::unique_ptr<platform::DBusPeerPinger> pinger;
    platform::ProcfsProcessTable table;
    // Takes the table by reference, so it must be declared after it.
    platform::PidfdProcessSignaller signaller{table};
    std::shared_ptr<platform::DesktopRunningApplicationList> list;
    SmartCareNeighbours neighbours;
};

TEST_F(SmartCareRealProcessesTest, ARunClosesTheFrozenApplicationButNotAPausedOneNorANewStart)
{
    FrozenApplication frozen(folder, bus.address(), QStringLiteral("org.zelvix.test.Frozen"));
    FrozenApplication paused(folder, bus.address(), QStringLiteral("org.zelvix.test.Paused"));
    FrozenApplication restarted(folder, bus.address(), QStringLiteral("org.zelvix.test.Restarted"));
    for (FrozenApplication* app : {&frozen, &paused, &restarted}) {
        ASSERT_TRUE(app->start()) << app->id().toStdString();
        ASSERT_TRUE(waitUntil([&] { return listedWithName(app->pid()); })) << app->id().toStdString();
    }
    SmartCareScanner scanner(services({&frozen, &paused, &restarted}));
    SmartCareCardModel card(scanner);
    card.startScan();
    ASSERT_TRUE(waitUntil([&] { return scanner.state().kind == Kind::ready; }, std::chrono::seconds(60)));
    // All three hang at scan time, so what the run spares later is due to what changes after this
    // point.
    ASSERT_EQ(scanner.hungAppsCount(), 3);

    // After the scan: one is paused, one ends and its program starts again under a new pid.
    ASSERT_EQ(::kill(paused.pid(), SIGSTOP), 0);
    // A signal takes effect some time after kill() returns, so the test waits until the process
    // really shows as stopped.
    ASSERT_TRUE(waitUntil([&] { return stateOf(paused.pid()) == 'T'; }));
    const qint32 firstStart = restarted.pid();
    restarted.process().kill();
    // The same QProcess can start again only when its first process has ended.
    ASSERT_TRUE(waitUntil([&] { return restarted.process().state() == QProcess::NotRunning; }));
    ASSERT_TRUE(restarted.start());
    ASSERT_NE(restarted.pid(), firstStart);
    // The new process must be listed with its name before the run, so that it is spared for being
    // another start and not for being unseen.
    ASSERT_TRUE(waitUntil([&] { return listedWithName(restarted.pid()); }));

    // What the question's confirm button does.
    card.runCare();
    ASSERT_TRUE(waitUntil([&] { return scanner.state().kind == Kind::completed; }, std::chrono::seconds(60)));
    // Only the frozen one counts: the paused one is stopped, and the restarted one is not the
    // process the scan named.
    EXPECT_EQ(scanner.state().closedApps, 1);
    ASSERT_TRUE(waitUntil([&] { return frozen.process().state() == QProcess::NotRunning; }));
    EXPECT_EQ(frozen.process().exitStatus(), QProcess::CrashExit); // ended by the quit request's signal
    // Still stopped, so the run has neither ended it nor woken it.
    EXPECT_EQ(stateOf(paused.pid()), 'T');
    EXPECT_EQ(restarted.process().state(), QProcess::Running);
}

} // namespace
} // namespace zelvix::test
