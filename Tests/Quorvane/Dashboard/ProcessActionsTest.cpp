/*
 * Checks what the dashboard's view model does when a process is quit, paused, slowed down,
 * rejuvenated or restarted, with recording fakes in place of the system services. A test puts
 * rows, applications or prepared outcomes into the shared fakes, builds a model from their
 * environment, calls an action and compares what reached the fakes with the message the model
 * shows. Hung rows get into the model through a refresh followed by a drain, so that must come
 * before any action that relies on them. Restarts also depend on time, which those tests move by
 * hand with the fake clock.
 */
#include "DashboardFakes.h"

#include <gtest/gtest.h>

#include <csignal>

namespace zelvix::test {
namespace {

using namespace std::chrono_literals;
using Outcome = platform::ProcessSignaller::Outcome;

class ProcessActionsTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so the recorded signals and counters start
    // out empty. Models made within one test share these fakes.
    DashboardFakes fakes;

    // A missing message reads as an empty string here; tests that expect no message at all look at
    // the optional itself.
    QString message(const DashboardViewModel& model) { return model.lastActionMessage().value_or(QString()); }

    // A model whose hung lists hold the given rows.
    std::unique_ptr<DashboardViewModel> modelWithHung(std::vector<ProcessInfoEntry> rows)
    {
        fakes.collectors->setProcesses(std::move(rows));
        auto model = std::make_unique<DashboardViewModel>(fakes.environment());
        model->refreshNow();
        // The refresh delivers its rows later, so without the drain the model would be returned
        // with its hung lists still empty.
        drain();
        return model;
    }
};

TEST_F(ProcessActionsTest, QuittingAHungProcessForceQuitsIt)
{
    auto model = modelWithHung({hungRow(100, QStringLiteral("stuck"))});
    ASSERT_TRUE(model->unresponsiveProcessIDs().contains(100));
    model->quitApplication(hungRow(100, QStringLiteral("stuck")));
    // A process already listed as hung gets SIGKILL alone, with no SIGTERM sent ahead of it. Its
    // id leaves the set at once.
    EXPECT_EQ(fakes.signaller->signalsTo(100), std::vector<int>{SIGKILL});
    EXPECT_EQ(message(*model), QStringLiteral("stuck closed."));
    EXPECT_FALSE(model->lastActionWasError());
    EXPECT_FALSE(model->unresponsiveProcessIDs().contains(100));
    EXPECT_EQ(model->unresponsiveProcesses().size(), 1u); // rows stay until the next check
}

TEST_F(ProcessActionsTest, QuitAsksARegularApplicationAndSignalsAnyOtherProcess)
{
    fakes.applications->setApplications({application(110, QStringLiteral("Editor"))});
    DashboardViewModel model(fakes.environment());
    model.quitApplication(row(110, QStringLiteral("editor")));
    EXPECT_EQ(fakes.applications->terminateRequests(), QList<qint32>{110});
    // An application that matches the row is asked through the application list, and no signal
    // goes along with the request.
    EXPECT_TRUE(fakes.signaller->sent.empty());

    // The same pid under another start time is not the application: the row's own
    // identity goes with the signal, and the signaller finds it gone.
    fakes.signaller->outcomes.insert(111, Outcome::gone);
    // The application started at 5 and the row says 4, so they do not match: the terminate
    // requests stay at 110 alone, and SIGTERM goes out carrying the row's start time 4.
    fakes.applications->setApplications({application(111, QStringLiteral("Other"), 5)});
    model.quitApplication(row(111, QStringLiteral("other"), 4));
    EXPECT_EQ(fakes.applications->terminateRequests(), QList<qint32>{110});
    ASSERT_EQ(fakes.signaller->sent.size(), 1u);
    EXPECT_EQ(fakes.signaller->sent[0].signal, SIGTERM);
    EXPECT_EQ(fakes.signaller->sent[0].startTime, 4u);
    EXPECT_EQ(message(model), QStringLiteral("Couldn't close other."));
    EXPECT_TRUE(model.lastActionWasError());
}

TEST_F(ProcessActionsTest, ProtectedProcessesAreLeftAlone)
{
    DashboardViewModel model(fakes.environment());
    ProcessInfoEntry foreign = row(121, QStringLiteral("daemon"));
    // One above the tester's own user id is certain to be another user, also when the tests run as
    // root.
    foreign.ownerUid = ::getuid() + 1;
    // Each row is refused for its own reason: pid 1, a protected name, another owner, and another
    // protected name. All five actions are tried on all four rows, 20 calls in total.
    for (const ProcessInfoEntry& r :
         {row(1, QStringLiteral("init")), row(120, QStringLiteral("gnome-shell")), foreign,
          row(122, QStringLiteral("launchd"))}) {
        model.quitApplication(r);
        model.forceQuitApplication(r);
        model.togglePauseProcess(r);
        model.toggleEfficiencyModeProcess(r);
        model.rejuvenateProcess(r);
    }
    // Some of the actions finish later, so pending work has to run before the absence of signals
    // and priority changes means anything. The refusals are silent and leave no message either.
    drain();
    EXPECT_TRUE(fakes.signaller->sent.empty());
    EXPECT_TRUE(fakes.priority->changes.empty());
    EXPECT_FALSE(model.lastActionMessage());
}

TEST_F(ProcessActionsTest, QuitAllCountsOnlyTheApplicationsThatWereEnded)
{
    fakes.applications->setApplications({application(130, QStringLiteral("A")), application(131, QStringLiteral("B"))});
    // One of the two applications turns the request down, so the message counts 1. Both still
    // leave the hung lists, the outcome is not marked as an error, and the poof counter rises once
    // for the whole batch.
    fakes.applications->setRefusesForceTerminate({131});
    auto model = modelWithHung({hungRow(130, QStringLiteral("a")), hungRow(131, QStringLiteral("b"))});
    ASSERT_EQ(model->unresponsiveProcesses().size(), 2u);
    model->quitAllUnresponsive();
    EXPECT_EQ(fakes.applications->forceTerminateRequests(), (QList<qint32>{130, 131}));
    EXPECT_TRUE(fakes.signaller->sent.empty()); // no signal follows a refusal
    EXPECT_EQ(message(*model), QStringLiteral("Terminated 1 unresponsive app(s)"));
    EXPECT_FALSE(model->lastActionWasError());
    EXPECT_TRUE(model->unresponsiveProcessIDs().isEmpty());
    EXPECT_TRUE(model->unresponsiveProcesses().empty());
    EXPECT_EQ(fakes.poofs, 1);
}

TEST_F(ProcessActionsTest, QuitAllWithNothingListedDoesNothing)
{
    DashboardViewModel model(fakes.environment());
    model.quitAllUnresponsive();
    EXPECT_EQ(fakes.poofs, 0);
    EXPECT_FALSE(model.lastActionMessage());
}

TEST_F(ProcessActionsTest, APausedProcessIsNeverKilledAsHung)
{
    auto model = modelWithHung({hungRow(140, QStringLiteral("render")), hungRow(141, QStringLiteral("encode"))});
    ASSERT_EQ(model->unresponsiveProcesses().size(), 2u);
    // Paused after the check listed it: the stale banner row must not kill it.
    model->togglePauseProcess(row(140, QStringLiteral("render")));
    // From here on 140 is both listed as hung and paused. Quitting all must add nothing to its
    // signals, while 141 gets SIGKILL, hence the count of 1.
    ASSERT_EQ(fakes.signaller->signalsTo(140), std::vector<int>{SIGSTOP});
    model->quitAllUnresponsive();
    EXPECT_EQ(fakes.signaller->signalsTo(140), std::vector<int>{SIGSTOP});
    EXPECT_EQ(fakes.signaller->signalsTo(141), std::vector<int>{SIGKILL});
    EXPECT_EQ(message(*model), QStringLiteral("Terminated 1 unresponsive app(s)"));

    // Neither does the banner's single quit or a notification's answer.
    auto again = modelWithHung({hungRow(142, QStringLiteral("mix"))});
    again->togglePauseProcess(row(142, QStringLiteral("mix")));
    // This goes by the id alone, and the pause still wins: SIGSTOP remains the sole signal, and
    // the id is no longer in the hung set afterwards.
    again->quitUnresponsiveProcess(142);
    EXPECT_EQ(fakes.signaller->signalsTo(142), std::vector<int>{SIGSTOP});
    EXPECT_FALSE(again->unresponsiveProcessIDs().contains(142));
}

TEST_F(ProcessActionsTest, ForceQuitFromANotificationReportsSuccessWhenTheProcessIsAlreadyGone)
{
    auto model = modelWithHung({hungRow(150, QStringLiteral("frozen"))});
    // The alerts monitor's own answer ended it first.
    fakes.signaller->outcomes.insert(150, Outcome::gone);
    model->quitUnresponsiveProcess(150);
    EXPECT_EQ(message(*model), QStringLiteral("frozen closed."));
    EXPECT_FALSE(model->lastActionWasError());
    EXPECT_EQ(fakes.poofs, 1);
    EXPECT_TRUE(model->unresponsiveProcesses().empty());

    // Failed, unlike gone, means the process may still be running, so it has to show up as an
    // error.
    fakes.signaller->outcomes.insert(151, Outcome::failed);
    auto failing = modelWithHung({hungRow(151, QStringLiteral("locked"))});
    failing->quitUnresponsiveProcess(151);
    EXPECT_EQ(message(*failing), QStringLiteral("Couldn't close locked."));
    EXPECT_TRUE(failing->lastActionWasError());
}

TEST_F(ProcessActionsTest, AnIdInNeitherListIsNotSignalled)
{
    DashboardViewModel model(fakes.environment());
    model.quitUnresponsiveProcess(160);
    // Gives a signal that might be sent late the chance to appear before the test claims there was
    // none.
    drain();
    EXPECT_TRUE(fakes.signaller->sent.empty());
    EXPECT_EQ(fakes.poofs, 0);
    EXPECT_FALSE(model.lastActionMessage());
}

TEST_F(ProcessActionsTest, PausingFollowsTheRowAndTheSet)
{
    DashboardViewModel model(fakes.environment());
    ProcessInfoEntry stoppedElsewhere = row(170, QStringLiteral("sync"));
    // The model did not pause this process itself, so its own set does not hold the id. The row's
    // flag is enough to choose SIGCONT.
    stoppedElsewhere.isPaused = true;
    model.togglePauseProcess(stoppedElsewhere);
    EXPECT_EQ(fakes.signaller->signalsTo(170), std::vector<int>{SIGCONT});
    EXPECT_EQ(message(model), QStringLiteral("Process sync resumed"));

    model.togglePauseProcess(row(171, QStringLiteral("build")));
    EXPECT_EQ(message(model), QStringLiteral("Process build suspended (0% CPU)"));
    EXPECT_TRUE(model.pausedProcessIDs().contains(171));
    fakes.signaller->outcomes.insert(171, Outcome::gone);
    // The row still says running, but the first toggle put 171 into the set, so this one continues
    // the process rather than stopping it twice.
    model.togglePauseProcess(row(171, QStringLiteral("build")));
    EXPECT_EQ(fakes.signaller->signalsTo(171), (std::vector<int>{SIGSTOP, SIGCONT}));
    EXPECT_EQ(message(model), QStringLiteral("Failed to resume build"));
    EXPECT_TRUE(model.lastActionWasError());
    EXPECT_TRUE(model.pausedProcessIDs().contains(171)); // only a delivered continue clears it
    // Three toggles were made, the failed one among them. The lower bound leaves room for
    // invalidations from elsewhere.
    EXPECT_GE(fakes.collectors->invalidations(), 3);
}

TEST_F(ProcessActionsTest, EfficiencyModeReportsARefusedPriority)
{
    DashboardViewModel model(fakes.environment());
    ProcessInfoEntry lowered = row(180, QStringLiteral("index"));
    lowered.isEfficiencyMode = true;
    fakes.priority->results.insert(180, false);
    // A row already in efficiency mode is taken back to nice 0, and a normal one goes to 10. The
    // message for a refusal is the same in both directions.
    model.toggleEfficiencyModeProcess(lowered);
    EXPECT_EQ(fakes.priority->changes.back(), std::make_pair(180, 0));
    EXPECT_EQ(message(model), QStringLiteral("Failed to set Efficiency Mode for index"));
    EXPECT_TRUE(model.lastActionWasError());
    model.toggleEfficiencyModeProcess(row(181, QStringLiteral("index")));
    EXPECT_EQ(fakes.priority->changes.back(), std::make_pair(181, 10));
    EXPECT_EQ(message(model), QStringLiteral("Set index to Efficiency Mode (E-Core)"));
}

TEST_F(ProcessActionsTest, RejuvenationReportsTheStepThatFailed)
{
    DashboardViewModel model(fakes.environment());
    model.rejuvenateProcess(row(190, QStringLiteral("cache")));
    drain();
    EXPECT_EQ(message(model), QStringLiteral("Rejuvenated process cache (cache flushed)"));

    // Here the priority change is refused, while the case further down fails in the purge. Both
    // end in the same message, whichever step went wrong.
    fakes.priority->results.insert(191, false);
    model.rejuvenateProcess(row(191, QStringLiteral("mail")));
    drain();
    EXPECT_EQ(message(model), QStringLiteral("Failed to rejuvenate mail"));
    EXPECT_TRUE(model.lastActionWasError());

    // Leaves the purge open so that the test can end it by hand, which is why the failure is
    // delivered after the action was called.
    fakes.purgeFinishesAtOnce = false;
    model.rejuvenateProcess(row(192, QStringLiteral("chat")));
    fakes.purge.fail(MaintenanceActionError::commandFailed(QStringLiteral("purge failed")));
    drain();
    EXPECT_EQ(message(model), QStringLiteral("Failed to rejuvenate chat"));
}

TEST_F(ProcessActionsTest, BackgroundRejuvenationRunsOnceAndSkipsWhatItMustNotTouch)
{
    ProcessInfoEntry paused = row(203, QStringLiteral("paused"));
    paused.isPaused = true;
    // Of the six rows, 201 and 202 are skipped by name, 203 because it is paused and 204 because
    // its application is the active one. That leaves 200 and 205, the 2 in the message.
    fakes.collectors->setProcesses({row(200, QStringLiteral("indexer")), row(201, QStringLiteral("gnome-shell")),
                                    row(202, QStringLiteral("ollama")), paused, row(204, QStringLiteral("front")),
                                    row(205, QStringLiteral("tracker"))});
    auto front = application(204, QStringLiteral("Front"));
    front.isActive = true;
    fakes.applications->setApplications({front});
    fakes.purgeFinishesAtOnce = false;
    DashboardViewModel model(fakes.environment());
    model.rejuvenateBackgroundProcesses();
    // The purge is still open, so this second call meets a run in progress and must be ignored.
    // The count of started purges stays at 1 to the end.
    model.rejuvenateBackgroundProcesses();
    EXPECT_TRUE(model.isRejuvenatingProcesses());
    // The purge does not start within the call itself, and finishing it before it has started
    // would test nothing.
    ASSERT_TRUE(waitUntil([&] { return fakes.purge.started == 1; }));
    fakes.purge.finish({});
    drain();
    EXPECT_EQ(fakes.purge.started, 1);
    EXPECT_FALSE(model.isRejuvenatingProcesses());
    QList<qint32> lowered;
    for (const auto& [pid, nice] : fakes.priority->changes) {
        EXPECT_EQ(nice, 10);
        lowered << pid;
    }
    EXPECT_EQ(lowered, (QList<qint32>{200, 205}));
    EXPECT_EQ(message(model), QStringLiteral("Rejuvenated 2 background processes, purged internal caches."));
}

TEST_F(ProcessActionsTest, ForceRefreshCountsTheRowsShownNow)
{
    std::vector<ProcessInfoEntry> rows;
    for (int i = 0; i < 12; ++i) {
        rows.push_back(row(300 + i, QStringLiteral("p")));
        // The thread counts add up to 3 + 5 + 10 plus nine rows of 1, which is 27.
        rows.back().threadCount = i == 0 ? 3 : i == 1 ? 5 : i == 2 ? 10 : 1;
    }
    fakes.collectors->setProcesses(rows);
    DashboardViewModel model(fakes.environment());
    model.refreshNow();
    drain();
    // Taken after the first refresh, so that the comparison below sees only what the forced
    // refresh adds.
    const int invalidations = fakes.collectors->invalidations();
    model.forceRefreshProcesses();
    // Read without a drain in between: the numbers come from the rows already shown, not from the
    // sample that the forced refresh asks for.
    EXPECT_EQ(message(model), QStringLiteral("Refreshed 12 processes (27 threads)"));
    EXPECT_EQ(fakes.collectors->invalidations(), invalidations + 1);
}

// Adds nothing to the fixture; the name of its own groups the restart tests.
class RestartTest : public ProcessActionsTest
{
};

TEST_F(RestartTest, AnApplicationThatQuitsIsReopened)
{
    auto app = application(400, QStringLiteral("Notes"));
    fakes.applications->setApplications({app});
    fakes.applications->setLingering(400, 2); // ends on the third look
    DashboardViewModel model(fakes.environment());
    model.restartApplication(row(400, QStringLiteral("notes")));
    // The first restart is still waiting for the application to end, so this repeated one is
    // ignored and a single terminate request is recorded.
    model.restartApplication(row(400, QStringLiteral("notes")));
    EXPECT_EQ(fakes.applications->terminateRequests(), QList<qint32>{400});
    EXPECT_TRUE(model.restartingProcessIDs().contains(400));
    // The model looks again by timer whether the application has ended; the third look has to fall
    // within these 300 ms, and the reopening follows from it.
    fakes.clock->advance(300ms);
    EXPECT_EQ(fakes.applications->openRequests(), QStringList{*app.bundleURL});
    EXPECT_EQ(message(model), QStringLiteral("notes restarted."));
    EXPECT_FALSE(model.lastActionWasError());
    EXPECT_FALSE(model.restartingProcessIDs().contains(400));
}

TEST_F(RestartTest, AnApplicationThatNeverQuitsIsReportedAndNotReopened)
{
    fakes.applications->setApplications({application(410, QStringLiteral("Stubborn"))});
    fakes.applications->setLingering(410, -1);
    DashboardViewModel model(fakes.environment());
    model.restartApplication(row(410, QStringLiteral("stubborn")));
    // Just short of the limit the restart is still pending. The next 200 ms bring the total to
    // 5000 ms, at which point the model gives up and releases the id.
    fakes.clock->advance(4800ms);
    EXPECT_TRUE(model.restartingProcessIDs().contains(410));
    fakes.clock->advance(200ms);
    EXPECT_TRUE(fakes.applications->openRequests().isEmpty());
    EXPECT_EQ(message(model), QStringLiteral("Couldn't close stubborn."));
    EXPECT_TRUE(model.lastActionWasError());
    EXPECT_FALSE(model.restartingProcessIDs().contains(410));
}

TEST_F(RestartTest, AFailedReopeningAndARefusedQuitAreReported)
{
    fakes.applications->setApplications({application(420, QStringLiteral("Gone")), application(421, QStringLiteral("No"))});
    fakes.applications->setOpenSucceeds(false);
    fakes.applications->setRefusesTerminate({421});
    DashboardViewModel model(fakes.environment());
    model.restartApplication(row(420, QStringLiteral("gone")));
    // The application did end but could not be opened again, so the text says closed while the
    // outcome is marked as an error. No clock step is needed, as it is gone at the first look.
    EXPECT_EQ(message(model), QStringLiteral("gone closed."));
    EXPECT_TRUE(model.lastActionWasError());
    model.restartApplication(row(421, QStringLiteral("no")));
    EXPECT_EQ(message(model), QStringLiteral("Couldn't close no."));
    EXPECT_TRUE(model.lastActionWasError());
    EXPECT_TRUE(model.restartingProcessIDs().isEmpty());
    // Without an entry to reopen it from, nothing happens at all.
    auto bare = application(422, QStringLiteral("Bare"));
    bare.bundleURL.reset();
    fakes.applications->setApplications({bare});
    // The refused quit above left its message behind, which would hide whether this last call sets
    // one.
    model.setLastActionMessage(std::nullopt);
    model.restartApplication(row(422, QStringLiteral("bare")));
    EXPECT_FALSE(model.lastActionMessage());
}

TEST_F(ProcessActionsTest, QmlRowsComeBackWithTheirIdentity)
{
    // The start time is distinctive so that its loss on the way through the QML value would show
    // in the signal that is sent.
    ProcessInfoEntry sampled = row(500, QStringLiteral("viewer"), 123456789);
    sampled.isEfficiencyMode = true;
    sampled.executablePath = QStringLiteral("/usr/bin/viewer");
    fakes.collectors->setProcesses({sampled});
    DashboardViewModel model(fakes.environment());
    model.refreshNow();
    drain();
    const QVariantList rows = model.processes()->property("topProcesses").toList();
    ASSERT_EQ(rows.size(), 1);
    const auto shown = rows.first().value<DashboardProcessItem>();
    EXPECT_TRUE(shown.canTerminate());
    // Called by name, as QML does. The type name in Q_ARG has to match the method's signature, or
    // the call fails at run time and no signal is recorded.
    QMetaObject::invokeMethod(model.processes(), "forceQuitApplication",
                              Q_ARG(zelvix::DashboardProcessItem, shown));
    ASSERT_EQ(fakes.signaller->sent.size(), 1u);
    EXPECT_EQ(fakes.signaller->sent[0].startTime, 123456789u);
    EXPECT_EQ(fakes.signaller->sent[0].name, QStringLiteral("viewer"));
    QMetaObject::invokeMethod(model.processes(), "toggleEfficiencyModeProcess",
                              Q_ARG(zelvix::DashboardProcessItem, shown));
    // The flag survived the trip as well: the row counts as lowered and goes back to 0, where a
    // lost flag would have given 10.
    EXPECT_EQ(fakes.priority->changes.back(), std::make_pair(500, 0));
}

} // namespace
} // namespace zelvix::test
