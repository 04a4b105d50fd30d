/*
 * Follows a hung-application alert to the desktop and the user's answer back to a real process.
 * The fixture joins an AlertsMonitor, a FreedesktopNotificationCenter and an AppDelegate to a
 * notification server on a private bus. A test starts a sleep child, reports it as hung through
 * HungChildrenEnvironment and calls tick, which makes the monitor check and notify. An invoked
 * action travels from the server through the center and delegate to MonitorServices, which hands
 * it to the monitor. Signals then go out through the real host environment.
 */
#include "AlertsMonitor.h"
#include "applife/AppDelegate.h"
#include "applife/AppServices.h"
#include "EventWait.h"
#include "FakeAlertsEnvironment.h"
#include "alerts/FreedesktopNotificationCenter.h"
#include "HostAlertsEnvironment.h"
#include "PrivateBus.h"
#include "preferences/Settings.h"
#include "TestNotificationServer.h"
#include "UserDefaults.h"
#include "WorkThreadPool.h"

#include <QDBusConnection>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>

namespace zelvix {
namespace {

using namespace std::chrono_literals;
// Under a fully loaded test run a real child and a bus round trip can take a while.
constexpr std::chrono::milliseconds kPatience = 30s;

template <typename Condition> bool waitUntil(Condition condition)
{
    return test::waitUntil(condition, kPatience);
}

// Hung children as the process list would report them; everything done to processes
// goes to the real machine.
class HungChildrenEnvironment final : public AlertsEnvironment
{
public:
    // Nominal and empty readings here keep other kinds of alert out of the way, so what the server
    // shows comes from the hung children.
    platform::ThermalState thermalState() override { return platform::ThermalState::nominal; }
    std::optional<DiskStats> disk(const QString&) override { return std::nullopt; }
    std::optional<BatteryStats> battery() override { return std::nullopt; }
    std::optional<BatteryHealth> batteryHealth() override { return std::nullopt; }
    std::optional<MemoryStats> memory() override { return std::nullopt; }
    QFuture<MemoryOptimizationResult> optimizeMemory() override { return {}; }
    std::vector<ProcessInfoEntry> topProcessesByMemory(int) override
    {
        // The lock lets a check read the list on a worker thread while the test adds to it.
        QMutexLocker lock(&m_mutex);
        return m_hung;
    }
    std::vector<UnresponsiveApplication> unresponsiveApplications(std::chrono::milliseconds) override
    {
        return {};
    }
    void invalidateProcessCache() override {}
    bool isActiveForegroundApplication(qint32) override { return true; }
    bool isProtectedDeveloperProcess(const QString&, const QStringList&) override { return false; }
    bool isTerminalChild(qint32) override { return false; }
    std::optional<ProcessIdentity> processIdentity(qint32 pid) override
    {
        // Identity comes from the real process table, so a signal is matched against the child as
        // it is now and not against an invented entry.
        return m_host.processIdentity(pid);
    }
    bool isPaused(qint32 pid) override { return m_host.isPaused(pid); }
    bool sendSignal(qint32 pid, const ProcessIdentity& identity, int signal) override
    {
        return m_host.sendSignal(pid, identity, signal);
    }

    void reportHung(qint32 pid, const QString& name)
    {
        ProcessInfoEntry entry;
        entry.id = pid;
        entry.name = name;
        entry.isUnresponsive = true;
        // Takes the start time of the live process, so that the entry describes the same process
        // that processIdentity reports. If the process is already gone, the default start time is
        // used. The lookup is finished before the lock is taken.
        entry.startTime = m_host.processIdentity(pid).value_or(ProcessIdentity{}).startTime;
        QMutexLocker lock(&m_mutex);
        // Entries are not removed again, so the child is reported as hung on each later check. The
        // ignore test depends on that.
        m_hung.push_back(entry);
    }

private:
    HostAlertsEnvironment m_host;
    QMutex m_mutex;
    std::vector<ProcessInfoEntry> m_hung;
};

// The delegate's answers reach the alerts monitor; nothing else is started.
class MonitorServices final : public AppServices
{
public:
    // Both are kept as references and not owned, so the delegate must stop using this object
    // before the monitor and center are reset.
    MonitorServices(NotificationCenter& center, AlertsMonitor& monitor) : m_center(center), m_monitor(monitor)
    {
    }
    NotificationCenter& notificationCenter() override { return m_center; }
    bool clipboardHistoryEnabled() override { return false; }
    bool menuBarStatsEnabled() override { return false; }
    void createAutoPurgeMonitor() override {}
    // Left empty because the fixture builds the monitor itself and drives its checks through tick.
    void startAlertsMonitor() override {}
    void startUpdateChecker() override {}
    void startSleepWakeCoordinator() override {}
    void startClipboardMonitor() override {}
    void startMenuBarStatsMonitor() override {}
    void setDoubleCopyHandler(std::function<void()>) override {}
    void showClipboardHistoryPanel() override {}
    void forceQuitHungPID(qint32 pid) override { m_monitor.forceQuitHungPID(pid); }
    void ignoreHungPID(qint32 pid) override { m_monitor.ignoreHungPID(pid); }
    void dashboardQuitUnresponsiveProcess(qint32) override {}
    void dashboardIgnoreUnresponsiveProcess(qint32) override {}
    bool helperPlistExists() override { return false; }
    bool isHelperStale() override { return false; }
    std::optional<EmbeddedHelper> embeddedHelperResources() override { return std::nullopt; }
    void reinstallHelper(const EmbeddedHelper&) override {}

private:
    NotificationCenter& m_center;
    AlertsMonitor& m_monitor;
};

class NotificationActionsTest : public ::testing::Test
{
    // Declared before the other members and so destroyed after them: m_settings is built on the
    // defaults object, and that object's file lies in this folder.
    QTemporaryDir m_folder;
    std::unique_ptr<platform::UserDefaults> m_defaults;

protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_bus.address().isEmpty()) << m_bus.error().toStdString();
        m_server = std::make_unique<test::TestNotificationServer>(m_bus.address());
        ASSERT_TRUE(m_server->isServing());
        // Connection names are shared across the process and the fixture is built anew for each
        // test, so the counter gives each one its own name.
        static std::atomic<int> counter{0};
        m_clientName = QStringLiteral("actions-client-") + QString::number(++counter);
        ASSERT_TRUE(QDBusConnection::connectToBus(m_bus.address(), m_clientName).isConnected());
        m_defaults = std::make_unique<platform::UserDefaults>(
            QStringLiteral("com.zelvix.app"), m_folder.filePath(QStringLiteral("defaults.plist")));
        m_settings = std::make_unique<Settings>(*m_defaults);
        m_settings->setAutoMemoryPressureRelief(false);
        // Looks up the connection opened by name a few lines above; without that step it would be
        // a disconnected one.
        m_center = std::make_unique<FreedesktopNotificationCenter>(QDBusConnection(m_clientName));
        m_monitor = std::make_unique<AlertsMonitor>(m_environment, *m_center, *m_settings, m_clock);
        // tick waits on this count to know that a check has run to its end.
        QObject::connect(m_monitor.get(), &AlertsMonitor::processListChecked, [this] { ++m_checks; });
        m_services = std::make_unique<MonitorServices>(*m_center, *m_monitor);
        m_delegate = std::make_unique<AppDelegate>(*m_services);
        // Startup is waited for, so the delegate is ready before a test sends it an answer.
        m_delegate->applicationDidFinishLaunching().waitForFinished();
    }
    void TearDown() override
    {
        // Otherwise the children could sleep on for up to 300 seconds. SIGKILL also ends a child
        // that has been stopped.
        for (auto& child : m_children) {
            child->kill();
            child->waitForFinished(5000);
        }
        // Users go before what they use: the delegate, then the monitor, then the center the
        // monitor was built on. GoogleTest runs this even if SetUp stopped early, and resetting an
        // empty pointer is harmless.
        m_delegate.reset();
        m_monitor.reset();
        m_center.reset();
        // Work still in the pool is finished before the bus connection closes and before the
        // environment is destroyed with the fixture.
        zelvix::platform::workThreadPool().waitForDone();
        QDBusConnection::disconnectFromBus(m_clientName);
        m_server.reset();
    }

    // The reference stays valid when more children are started, because the vector moves the
    // unique_ptrs and not the QProcess objects.
    QProcess& startChild()
    {
        m_children.push_back(std::make_unique<QProcess>());
        QProcess& child = *m_children.back();
        child.start(QStringLiteral("/bin/sleep"), {QStringLiteral("300")});
        EXPECT_TRUE(child.waitForStarted(5000));
        // The child has become "sleep" once its name in the process table says so.
        EXPECT_TRUE(waitUntil([&] {
            const auto identity = m_environment.processIdentity(qint32(child.processId()));
            return identity && identity->name == QLatin1String("sleep");
        }));
        return child;
    }
    void tick()
    {
        // Counted before the check is asked for, so the wait below cannot be met by an earlier
        // one. The 90 seconds pass on the manual clock, not in real time.
        const int before = m_checks;
        m_clock.advance(90s);
        m_monitor->checkConditions();
        ASSERT_TRUE(waitUntil([&] { return m_checks > before; }));
    }
    /// The server's notification for `pid`, once it has it.
    std::optional<test::TestNotificationServer::Shown> shownFor(qint32 pid)
    {
        // The body names the program but not its pid, so the center's identifier, such as
        // hung-1234, has to confirm that this child was notified. With several matching bodies the
        // last one shown is returned. If nothing turns up in time the result is empty, and callers
        // must check it.
        std::optional<test::TestNotificationServer::Shown> found;
        waitUntil([&] {
            for (const auto& shown : m_server->shown())
                if (shown.body.startsWith(QStringLiteral("sleep is not responding")) &&
                    m_center->deliveredIdentifiers().contains(QStringLiteral("hung-%1").arg(pid)))
                    found = shown;
            return found.has_value();
        });
        return found;
    }

    // Members are destroyed in reverse order, so the bus outlasts the server, and the environment
    // and clock outlast the monitor that refers to them.
    test::PrivateBus m_bus;
    std::unique_ptr<test::TestNotificationServer> m_server;
    QString m_clientName;
    HungChildrenEnvironment m_environment;
    test::ManualClock m_clock;
    std::unique_ptr<Settings> m_settings;
    std::unique_ptr<FreedesktopNotificationCenter> m_center;
    std::unique_ptr<AlertsMonitor> m_monitor;
    std::unique_ptr<MonitorServices> m_services;
    std::unique_ptr<AppDelegate> m_delegate;
    std::vector<std::unique_ptr<QProcess>> m_children;
    int m_checks = 0;
};

TEST_F(NotificationActionsTest, ForceQuitFromTheNotificationEndsTheChild)
{
    QProcess& child = startChild();
    const qint32 pid = qint32(child.processId());
    m_environment.reportHung(pid, QStringLiteral("sleep"));
    tick();

    const auto shown = shownFor(pid);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->summary, QStringLiteral("Unresponsive Applications"));
    EXPECT_EQ(shown->body, QStringLiteral("sleep is not responding. You can force quit it or ignore."));
    // The protocol sends actions as one flat list of key and label in turn; the key is what comes
    // back when a button is pressed.
    EXPECT_EQ(shown->actions, (QStringList{"FORCE_QUIT_ACTION", "Force Quit", "IGNORE_ACTION", "Ignore"}));
    EXPECT_TRUE(shown->hints.value(QStringLiteral("suppress-sound")).toBool()); // quiet mode is on by default

    m_server->invokeAction(shown->id, QStringLiteral("FORCE_QUIT_ACTION"));
    // The end of the real child proves the whole path from the button to the signal.
    ASSERT_TRUE(waitUntil([&] { return child.state() == QProcess::NotRunning; }));
    // CrashExit is how QProcess reports an end by signal; a sleep that ran its course would give
    // NormalExit.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    // The pid stays in the alerted set after the force quit.
    EXPECT_TRUE(m_monitor->alertedHungPIDs().contains(pid));
}

TEST_F(NotificationActionsTest, IgnoreStopsFurtherAlertsAndLeavesTheChildRunning)
{
    QProcess& child = startChild();
    const qint32 pid = qint32(child.processId());
    m_environment.reportHung(pid, QStringLiteral("sleep"));
    tick();
    const auto shown = shownFor(pid);
    ASSERT_TRUE(shown);

    m_server->invokeAction(shown->id, QStringLiteral("IGNORE_ACTION"));
    // The delivered list empties once the answer has been handled, so the count below is not taken
    // while it is still on its way.
    ASSERT_TRUE(waitUntil([&] { return m_center->deliveredIdentifiers().isEmpty(); }));
    const size_t notified = m_server->shown().size();
    // The environment still reports the child as hung on these checks, so a monitor that forgot
    // the answer would notify again.
    for (int i = 0; i < 3; ++i)
        tick();
    // A notification crosses the bus asynchronously, so a wrong one gets a moment to arrive before
    // the count is compared.
    test::spinFor(200ms);
    EXPECT_EQ(m_server->shown().size(), notified);
    EXPECT_EQ(child.state(), QProcess::Running);
}

TEST_F(NotificationActionsTest, ForceQuitSparesAProcessThatTookTheIdOver)
{
    QProcess& child = startChild();
    const qint32 pid = qint32(child.processId());
    m_environment.reportHung(pid, QStringLiteral("sleep"));
    tick();
    ASSERT_TRUE(shownFor(pid));
    // Answering for an id the monitor never showed signals nothing.
    QProcess& bystander = startChild();
    m_monitor->forceQuitHungPID(qint32(bystander.processId()));
    // Real time for a signal to take effect and for QProcess to notice, without which the check
    // below would pass too early.
    test::spinFor(200ms);
    EXPECT_EQ(bystander.state(), QProcess::Running);
}

} // namespace
} // namespace zelvix
