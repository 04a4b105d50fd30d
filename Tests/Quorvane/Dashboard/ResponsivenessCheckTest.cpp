/*
 * Checks how the dashboard decides which processes do not respond. Two sources feed the result:
 * rows already flagged by the process sample, and applications that stay silent when asked through
 * a window or a bus name. System processes, paused ones and ignored pids are filtered out. A test
 * scripts rows, applications and silent names in the fakes, triggers a refresh and drains it
 * before reading the list, because the check finishes asynchronously. Ignoring or quitting a
 * process takes effect without another check.
 */
#include "DashboardFakes.h"
#include "dashboard/DashboardRules.h"
#include "SharedAppServices.h"

#include <gtest/gtest.h>

#include <csignal>

namespace zelvix::test {
namespace {

using namespace std::chrono_literals;

// Each test gets its own fakes, which outlive the model created in the test body.
class ResponsivenessCheckTest : public ::testing::Test
{
protected:
    DashboardFakes fakes;

    // Keeps the order of the published rows, which the set of unresponsive ids cannot show.
    QList<qint32> listedIds(const DashboardViewModel& model)
    {
        QList<qint32> ids;
        for (const auto& r : model.unresponsiveProcesses())
            ids << r.id;
        return ids;
    }
};

// Only 200 and 206 remain of ten rows: a zombie counts even without the hung flag, while a hung
// row is dropped if it belongs to the system or to this application, or if it is paused.
TEST_F(ResponsivenessCheckTest, FlaggedRowsAreListedExceptTheSystemsOwn)
{
    ProcessInfoEntry zombie = row(200, QStringLiteral("worker"));
    zombie.isZombie = true;
    ProcessInfoEntry paused = hungRow(207, QStringLiteral("stopped"));
    paused.isPaused = true;
    fakes.collectors->setProcesses({
        hungRow(1, QStringLiteral("init")),
        zombie,
        hungRow(201, QStringLiteral("WindowServer")),
        hungRow(202, QStringLiteral("launchd")),
        hungRow(203, QStringLiteral("my-zelvix-helper")),
        hungRow(204, QStringLiteral("gnome-shell")),
        hungRow(205, QStringLiteral("Xwayland")),
        hungRow(206, QStringLiteral("editor")),
        paused,
        row(208, QStringLiteral("fine")),
    });
    DashboardViewModel model(fakes.environment());
    model.refreshNow();
    drain();
    EXPECT_EQ(model.unresponsiveProcessIDs(), (QSet<qint32>{200, 206}));
    EXPECT_EQ(listedIds(model), (QList<qint32>{200, 206}));
}

// Checks run at 0, 8 and 16 s, but only the first and third probe. The answer of the first is kept
// for the second, so a recovered application can stay listed until the next probe.
TEST_F(ResponsivenessCheckTest, TheApplicationsAreProbedAtMostOnceEveryTenSeconds)
{
    fakes.collectors->setProcesses({row(300, QStringLiteral("editor"))});
    fakes.applications->setApplications({application(300, QStringLiteral("Editor"))});
    fakes.silentBusNames = {QStringLiteral("org.example.Editor")};
    DashboardViewModel model(fakes.environment());
    model.startRefreshing(); // check 1 probes
    drain();
    EXPECT_EQ(fakes.probed.size(), 1);
    EXPECT_EQ(model.unresponsiveProcessIDs(), QSet<qint32>{300});
    EXPECT_EQ(model.cachedHungGUIAppPIDs(), QSet<qint32>{300});
    const auto firstProbe = model.lastAppleEventProbeDate();
    ASSERT_TRUE(firstProbe);

    // From here on the application would answer, so its staying listed at 8 s can only come from
    // the cached result.
    fakes.silentBusNames.clear();
    fakes.clock->advance(8s); // check 2: 8 s after the probe, the cached answer stands
    drain();
    EXPECT_EQ(fakes.probed.size(), 1);
    EXPECT_EQ(model.unresponsiveProcessIDs(), QSet<qint32>{300});

    fakes.clock->advance(8s); // check 3: 16 s after, a new probe finds it answering
    drain();
    EXPECT_EQ(fakes.probed.size(), 2);
    EXPECT_TRUE(model.unresponsiveProcessIDs().isEmpty());
    EXPECT_EQ(*model.lastAppleEventProbeDate() - *firstProbe, 16s);
}

// The sample holds only pid 10, so the two silent applications have no row to show. Each gets one
// filled with neutral values, under the application's name or "Unknown" if it has none.
TEST_F(ResponsivenessCheckTest, AHungApplicationWithoutASampledRowGetsAMadeUpRow)
{
    fakes.collectors->setProcesses({row(10, QStringLiteral("shell"))});
    auto named = application(400, QStringLiteral("Files"));
    auto unnamed = application(401, QStringLiteral("Mystery"));
    unnamed.localizedName.reset();
    fakes.applications->setApplications({named, unnamed});
    fakes.silentBusNames = {*named.busName, *unnamed.busName};
    DashboardViewModel model(fakes.environment());
    model.refreshNow();
    drain();
    ASSERT_EQ(model.unresponsiveProcesses().size(), 2u);
    // Keyed by pid so that the checks do not depend on the order in which the two rows are listed.
    QHash<qint32, ProcessInfoEntry> rows;
    for (const auto& r : model.unresponsiveProcesses())
        rows.insert(r.id, r);
    EXPECT_EQ(rows.value(400).name, QStringLiteral("Files"));
    EXPECT_EQ(rows.value(401).name, QStringLiteral("Unknown"));
    for (const auto& r : rows) {
        EXPECT_EQ(r.threadCount, 1);
        EXPECT_EQ(r.cpuTime, QStringLiteral("0:00.00"));
        EXPECT_TRUE(r.isUnresponsive);
        EXPECT_EQ(r.memoryBytes, 0u);
        EXPECT_FALSE(r.executablePath);
    }
}

// The two pids come from the two sources, 500 from a flagged row and 501 from a probe, so ignoring
// has to work on the merged result and not on one source alone.
TEST_F(ResponsivenessCheckTest, IgnoredIdsStayOffEveryLaterCheck)
{
    fakes.collectors->setProcesses({hungRow(500, QStringLiteral("flagged"))});
    fakes.applications->setApplications({application(501, QStringLiteral("Probed"))});
    fakes.silentBusNames = {QStringLiteral("org.example.Probed")};
    DashboardViewModel model(fakes.environment());
    model.refreshNow();
    drain();
    ASSERT_EQ(model.unresponsiveProcessIDs(), (QSet<qint32>{500, 501}));

    model.ignoreUnresponsiveProcess(500);
    model.ignoreUnresponsiveProcess(501);
    EXPECT_TRUE(model.unresponsiveProcessIDs().isEmpty());
    EXPECT_TRUE(model.unresponsiveProcesses().empty());
    // The timers are not started, so the clock only ages the last probe. The rounds reach 24 s,
    // beyond the ten-second probe interval, and so also cover the time after the cached answer has
    // expired.
    for (int i = 0; i < 3; ++i) {
        fakes.clock->advance(8s);
        model.refreshNow();
        drain();
        EXPECT_TRUE(model.unresponsiveProcessIDs().isEmpty());
    }
    EXPECT_EQ(model.ignoredUnresponsivePIDs(), (QSet<qint32>{500, 501}));
}

// The shared services pass an answer on to the dashboard that exists at that moment. Ignoring only
// hides the pid, while quitting sends SIGKILL, and both take the process off the list at once.
TEST_F(ResponsivenessCheckTest, NotificationAnswersReachTheDashboardWhileItExists)
{
    fakes.collectors->setProcesses({hungRow(510, QStringLiteral("frozen")), hungRow(511, QStringLiteral("stuck"))});
    {
        DashboardViewModel model(fakes.environment());
        model.refreshNow();
        drain();
        ASSERT_EQ(model.unresponsiveProcessIDs(), (QSet<qint32>{510, 511}));

        SharedAppServices::shared().dashboardIgnoreUnresponsiveProcess(510);
        SharedAppServices::shared().dashboardQuitUnresponsiveProcess(511);
        EXPECT_EQ(model.ignoredUnresponsivePIDs(), QSet<qint32>{510});
        EXPECT_EQ(fakes.signaller->signalsTo(511), std::vector<int>{SIGKILL});
        EXPECT_TRUE(model.unresponsiveProcessIDs().isEmpty());
    }
    // Without a dashboard the answers are the alerts monitor's alone.
    fakes.signaller->sent.clear();
    SharedAppServices::shared().dashboardQuitUnresponsiveProcess(511);
    EXPECT_TRUE(fakes.signaller->sent.empty());
}

// Four reasons not to ask an application: it is stopped, it has neither bus name nor ping window,
// it is only an accessory, or it was paused from this dashboard.
TEST_F(ResponsivenessCheckTest, PausedApplicationsAndApplicationsWithoutABusNameAreNotProbed)
{
    fakes.collectors->setProcesses({row(600, QStringLiteral("player"))});
    auto stopped = application(600, QStringLiteral("Player"));
    stopped.isStopped = true;
    auto silentless = application(601, QStringLiteral("Viewer"));
    silentless.busName.reset();
    auto helper = application(602, QStringLiteral("Helper"));
    helper.activationPolicy = platform::ActivationPolicy::accessory;
    auto pausedHere = application(603, QStringLiteral("Paint"));
    fakes.applications->setApplications({stopped, silentless, helper, pausedHere});
    // Those with a bus name are scripted as silent, so a probe made by mistake would also show up
    // as an unresponsive pid.
    fakes.silentBusNames = {*stopped.busName, *helper.busName, *pausedHere.busName};
    DashboardViewModel model(fakes.environment());
    model.togglePauseProcess(row(603, QStringLiteral("paint")));
    ASSERT_TRUE(model.pausedProcessIDs().contains(603));
    drain();
    // Forgets the probes made until the pause was in place. The 20 s that follow exceed the probe
    // interval, so an empty list cannot be put down to a cached answer.
    fakes.probed.clear();
    fakes.clock->advance(20s);
    model.refreshNow();
    drain();
    EXPECT_TRUE(fakes.probed.isEmpty()) << fakes.probed.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(model.unresponsiveProcessIDs().isEmpty());
}

// A window that takes the window manager's ping is asked that way, since its answer comes
// from the main loop; the bus name is asked only without such a window.
TEST_F(ResponsivenessCheckTest, AnApplicationWithAPingWindowIsAskedThroughTheWindow)
{
    fakes.collectors->setProcesses({row(10, QStringLiteral("shell"))});
    auto stuck = application(800, QStringLiteral("Stuck")); // its bus library still answers
    stuck.pingWindow = 0x400001;
    auto drawing = application(801, QStringLiteral("Drawing"));
    drawing.busName.reset();
    drawing.pingWindow = 0x400002;
    auto bus = application(802, QStringLiteral("Bus"));
    fakes.applications->setApplications({stuck, drawing, bus});
    // The fake names a window probe by its id in decimal, so 0x400001 appears as "window 4194305".
    // The bus name of the stuck application is not silent, so the verdict on 800 has to come from
    // its window.
    fakes.silentBusNames = {QStringLiteral("window %1").arg(0x400001)};
    DashboardViewModel model(fakes.environment());
    model.refreshNow();
    drain();
    // Sorted because the order of the probes is not part of the rule; only who was asked, and by
    // which way, counts.
    fakes.probed.sort();
    EXPECT_EQ(fakes.probed, (QStringList{QStringLiteral("org.example.Bus"), QStringLiteral("window %1").arg(0x400001),
                                         QStringLiteral("window %1").arg(0x400002)}));
    EXPECT_EQ(model.unresponsiveProcessIDs(), QSet<qint32>{800});
    ASSERT_EQ(model.unresponsiveProcesses().size(), 1u);
    EXPECT_EQ(model.unresponsiveProcesses().front().name, QStringLiteral("Stuck"));
}

// Ignoring all works like ignoring one by one, and it leaves no action message behind.
TEST_F(ResponsivenessCheckTest, IgnoringAllMovesEveryListedIdToTheIgnoredSet)
{
    fakes.collectors->setProcesses({hungRow(700, QStringLiteral("a")), hungRow(701, QStringLiteral("b"))});
    DashboardViewModel model(fakes.environment());
    model.refreshNow();
    drain();
    ASSERT_EQ(model.unresponsiveProcessIDs().size(), 2);
    model.ignoreUnresponsiveProcesses();
    EXPECT_EQ(model.ignoredUnresponsivePIDs(), (QSet<qint32>{700, 701}));
    EXPECT_TRUE(model.unresponsiveProcessIDs().isEmpty());
    EXPECT_TRUE(model.unresponsiveProcesses().empty());
    EXPECT_FALSE(model.lastActionMessage());
}

// The rule ignores case, as LOGINWINDOW shows, and does not take a longer word for a listed name:
// launchd matches, launchdx does not.
TEST(DashboardRulesTest, TheSystemCriticalRuleCoversTheDesktopSession)
{
    for (const char* name : {"WindowServer", "kernel_task", "LOGINWINDOW", "launchd", "zelvix-agent", "gnome-shell",
                             "kwin_wayland", "Xorg", "pipewire", "dbus-daemon", "systemd"})
        EXPECT_TRUE(DashboardRules::isSystemCriticalName(QString::fromLatin1(name))) << name;
    for (const char* name : {"firefox", "launchdx", "bash"})
        EXPECT_FALSE(DashboardRules::isSystemCriticalName(QString::fromLatin1(name))) << name;
}

} // namespace
} // namespace zelvix::test
