/*
 * Checks which hung processes lead to a notification and what ignoring or force quitting one does.
 * Each test fills the fake environment with sampled processes, probe results and a process table,
 * runs monitor ticks through the fixture, and then reads the notifications, signals and remembered
 * pids. Hung processes come from two sources, the memory sample and the application probe, and
 * both are covered. The process table matters separately, since it tells whether a remembered pid
 * still belongs to the same process.
 */
#include "AlertsFixture.h"

#include <csignal>

namespace zelvix {
namespace {

using test::AlertsFixture;
using test::process;
using namespace std::chrono_literals;

ProcessInfoEntry hung(qint32 pid, const QString& name)
{
    auto entry = process(pid, name, 1.0);
    entry.isUnresponsive = true;
    return entry;
}

TEST(HungAlerts, HungProcessesAreAlertedOncePerIdWithTheirIdentifier)
{
    AlertsFixture f;
    // A zombie is expected to alert too, without the unresponsive flag being set.
    auto zombie = process(5000, "defunct-child", 0.5);
    zombie.isZombie = true;
    f.environment.addProcess(4242, 42420, "Editor");
    f.environment.addProcess(5000, 50000, "defunct-child");
    // Three candidates but two notifications: pid 1 is left out, and the others are posted in list
    // order.
    f.environment.setProcesses({hung(4242, "Editor"), zombie, hung(1, "launchd")});
    f.tick();
    ASSERT_EQ(f.posted(), 2u);
    const NotificationRequest& first = f.center.added()[0];
    EXPECT_EQ(first.identifier, QStringLiteral("hung-4242"));
    EXPECT_EQ(first.content.title, QStringLiteral("Unresponsive Applications"));
    EXPECT_EQ(first.content.body,
              QStringLiteral("Editor is not responding. You can force quit it or ignore."));
    EXPECT_EQ(first.content.categoryIdentifier, QStringLiteral("HUNG_APP_CATEGORY"));
    EXPECT_EQ(first.content.userInfo, (NotificationSubject{4242, QStringLiteral("Editor")}));
    EXPECT_EQ(f.center.added()[1].identifier, QStringLiteral("hung-5000"));
    // The same processes still hang on this tick, so a count of two shows that a remembered pid is
    // not posted again.
    f.tickAfter(90s);
    EXPECT_EQ(f.posted(), 2u);
}

TEST(HungAlerts, ApplicationsAreProbedOnlyOnceTheProcessSampleIsIn)
{
    // The listing of applications takes over the process table's listing the sample made
    // moments before; begun beside the sample, it would read every process a second time.
    AlertsFixture f;
    f.environment.setProcesses({process(4242, "Editor", 1.0)});
    f.tick();
    f.tickAfter(90s);
    const QStringList once{QStringLiteral("sample begun"), QStringLiteral("sample ended"),
                           QStringLiteral("probe begun"), QStringLiteral("probe ended")};
    // Two ticks give the four entries twice, eight in all; a probe that began before its sample
    // ended would change the order.
    EXPECT_EQ(f.environment.workerCalls(), once + once);
}

TEST(HungAlerts, PausedProcessesAreNeverAlertedAsHung)
{
    AlertsFixture f;
    auto stopped = hung(4242, "Editor");
    // A sampled entry carries its own paused flag, which has to outweigh the unresponsive one.
    stopped.isPaused = true;
    f.environment.setProcesses({stopped});
    // Probe results hold only a pid and a name, so for them the paused state has to come from the
    // environment. Of 6000 and 6001, only the second may alert.
    f.environment.paused.insert(6000);
    f.environment.setUnresponsiveApplications({{6000, "Paused App"}, {6001, "Frozen App"}});
    f.environment.addProcess(6001, 60010, "Frozen App");
    f.tick();
    ASSERT_EQ(f.posted(), 1u);
    EXPECT_EQ(f.last().identifier, QStringLiteral("hung-6001"));
}

TEST(HungAlerts, AnIdFoundWhilePausedIsNotAlertedLater)
{
    AlertsFixture f;
    f.settings->setPauseAlerts(true);
    f.environment.addProcess(4242, 42420, "Editor");
    f.environment.setProcesses({hung(4242, "Editor")});
    f.tick();
    // The pid is remembered although nothing was posted, and this is what keeps the later tick
    // silent once alerts are switched on again.
    EXPECT_TRUE(f.monitor->alertedHungPIDs().contains(4242));
    f.settings->setPauseAlerts(false);
    f.tickAfter(90s);
    EXPECT_EQ(f.posted(), 0u);
}

TEST(HungAlerts, IgnoreHoldsUntilTheProcessEndsWhicheverListItIsIn)
{
    AlertsFixture f;
    f.environment.addProcess(4242, 42420, "Editor");
    f.environment.setProcesses({hung(4242, "Editor")});
    f.tick();
    ASSERT_EQ(f.posted(), 1u);
    // Ignoring withdraws the notification but keeps the pid remembered, as the ticks below rely
    // on.
    f.monitor->ignoreHungPID(4242);
    EXPECT_EQ(f.center.removed(), QStringList{"hung-4242"});

    // It leaves the ten largest but still hangs and is found by the application probe.
    f.environment.setProcesses({process(10, "Safari", 1.0)});
    f.environment.setUnresponsiveApplications({{4242, "Editor"}});
    for (int i = 0; i < 3; ++i)
        f.tickAfter(90s);
    EXPECT_EQ(f.posted(), 1u);

    // The process ends; its id is forgotten, and a new process under the same id may alert.
    f.environment.endProcess(4242);
    // The probe result is emptied as well; otherwise the ended process would still be reported as
    // hanging.
    f.environment.setUnresponsiveApplications({});
    f.tickAfter(90s);
    EXPECT_FALSE(f.monitor->alertedHungPIDs().contains(4242));
    // Same pid with a new start time and name, so this is another process and earns the second
    // notification.
    f.environment.addProcess(4242, 99990, "Other");
    f.environment.setProcesses({hung(4242, "Other")});
    f.tickAfter(90s);
    EXPECT_EQ(f.posted(), 2u);
}

TEST(HungAlerts, AReusedPidIsForgottenEvenWhileSomethingRunsUnderIt)
{
    AlertsFixture f;
    f.environment.addProcess(4242, 42420, "Editor");
    f.environment.setProcesses({hung(4242, "Editor")});
    f.tick();
    f.monitor->ignoreHungPID(4242);
    // The pid stays in the table throughout, so only the changed identity, start time 77770 in
    // place of 42420, can reveal that the editor is gone.
    f.environment.addProcess(4242, 77770, "Newcomer"); // the editor ended, the id was reused
    f.environment.setProcesses({});
    f.tickAfter(90s);
    EXPECT_FALSE(f.monitor->alertedHungPIDs().contains(4242));
}

TEST(HungAlerts, ForceQuitKillsOnlyTheProcessThatWasShown)
{
    AlertsFixture f;
    f.environment.addProcess(4242, 42420, "Editor");
    f.environment.setProcesses({hung(4242, "Editor")});
    f.tick();
    f.monitor->forceQuitHungPID(4242);
    ASSERT_EQ(f.environment.sentSignals().size(), 1u);
    // The signal must carry the identity registered before the alert, start time 42420 and name,
    // so that a newcomer under the same pid would not match.
    EXPECT_EQ(f.environment.sentSignals()[0],
              (test::FakeAlertsEnvironment::Signal{4242, {42420, "Editor"}, SIGKILL}));
    EXPECT_EQ(f.center.removed(), QStringList{"hung-4242"});
    // Exactly one drop in the whole test so far, so the quit causes it and the tick does not.
    EXPECT_EQ(f.environment.cacheDrops, 1);

    // Never signalled: an id no notification was shown for, or pid 1 and below.
    f.monitor->forceQuitHungPID(777);
    f.monitor->forceQuitHungPID(1);
    f.monitor->forceQuitHungPID(-1);
    // The count is still one, so none of the three calls above sent anything.
    EXPECT_EQ(f.environment.sentSignals().size(), 1u);
    // Pid 777 is remembered even though it was not signalled.
    EXPECT_TRUE(f.monitor->alertedHungPIDs().contains(777));
}

} // namespace
} // namespace zelvix
