/*
 * Lets the dashboard's view model act on real sleep processes and reads the result from the
 * kernel: the process state, the nice value or the signal that ended the child. Before the model
 * is built, the real signaller and priority setter, which share one procfs table, replace the
 * fakes in its environment. Each test starts a child, waits until it sleeps, takes a row from the
 * same table and hands that to an action. Name and start time in the row tie the action to one
 * process, so the row must be read while the child is alive.
 */
#include "DashboardFakes.h"
#include "DashboardTestSupport.h"
#include "DashboardValues.h"
#include "ProcessDetailListModel.h"
#include "monitoring/ProcfsProcessSampleSource.h"
#include "linux/PidfdProcessSignaller.h"
#include "linux/ProcfsProcessTable.h"
#include "linux/SetpriorityProcessPriority.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>

namespace zelvix::test {
namespace {

// The process actions on real child processes, through the real signaller and priority
// setter; only the collectors and the application list are fakes.
class RealProcessesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto table = std::make_shared<platform::ProcfsProcessTable>();
        m_table = table;
        // Dropped so that no test can look at a fake signaller that would record nothing. The
        // environment built next gets the real one before the model sees it.
        fakes.signaller.reset();
        m_env = fakes.environment();
        m_env.signaller = std::make_shared<platform::PidfdProcessSignaller>(*table);
        m_env.priority = std::make_shared<platform::SetpriorityProcessPriority>(*table);
        model = std::make_unique<DashboardViewModel>(m_env);
    }

    void TearDown() override
    {
        // The model goes first, and the drain then runs what it left queued while the fixture's
        // members still exist.
        model.reset();
        drain();
    }

    // The row the process list would show for `pid`.
    ProcessInfoEntry rowOf(pid_t pid)
    {
        ProcessInfoEntry entry;
        const auto record = m_table->process(pid);
        // A process that has vanished gives an entry with its default values, so callers wait for
        // the child's state before they ask for its row.
        if (!record)
            return entry;
        entry.id = pid;
        entry.name = record->name;
        entry.startTime = record->startTime;
        entry.ownerUid = record->ownerUid;
        entry.parentPid = record->parentPid;
        entry.nicePriority = record->nice;
        return entry;
    }

    QString message() const { return model->lastActionMessage().value_or(QString()); }

    // The process table's rows for `pid` from a fresh sample of /proc, as the next refresh
    // would publish them.
    std::vector<ProcessInfoEntry> sampledRows(pid_t pid)
    {
        std::vector<ProcessInfoEntry> rows;
        for (ProcessInfoEntry& entry : ProcfsProcessSampleSource(*m_table).sample()) {
            if (entry.id == pid)
                rows.push_back(std::move(entry));
        }
        return rows;
    }

    DashboardFakes fakes;
    std::unique_ptr<DashboardViewModel> model;
    // Declared ahead of the environment, whose signaller and priority setter were built on this
    // table, so it is destroyed after that.
    std::shared_ptr<platform::ProcfsProcessTable> m_table;

private:
    DashboardEnvironment m_env;
};

TEST_F(RealProcessesTest, PauseStopsTheProcessAndResumeContinuesIt)
{
    ChildProcess sleeper({QStringLiteral("/bin/sleep"), QStringLiteral("60")});
    ASSERT_GT(sleeper.pid(), 0);
    // Seeing the child asleep first means that the stopped state below is the work of the pause.
    ASSERT_TRUE(waitUntil([&] { return processState(sleeper.pid()) == 'S'; }));
    const ProcessInfoEntry row = rowOf(sleeper.pid());
    ASSERT_EQ(row.name, QStringLiteral("sleep"));

    model->togglePauseProcess(row);
    // T is the state of a stopped process. A signal takes effect shortly after it is sent, so the
    // state is polled rather than read once.
    EXPECT_TRUE(waitUntil([&] { return processState(sleeper.pid()) == 'T'; }));
    EXPECT_EQ(message(), QStringLiteral("Process sleep suspended (0% CPU)"));
    EXPECT_TRUE(model->pausedProcessIDs().contains(sleeper.pid()));

    model->togglePauseProcess(row); // the row still says running; the set says paused
    EXPECT_TRUE(waitUntil([&] { return processState(sleeper.pid()) == 'S'; }));
    EXPECT_EQ(message(), QStringLiteral("Process sleep resumed"));
    EXPECT_FALSE(model->pausedProcessIDs().contains(sleeper.pid()));
}

// The table's pause button hands the row's own entry back to the dashboard state; once stopped,
// the next sample marks the row paused, which is what turns its button into resume.
TEST_F(RealProcessesTest, ARowPausedFromTheTableStopsAndTheNextSampleOffersResume)
{
    ChildProcess sleeper({QStringLiteral("/bin/sleep"), QStringLiteral("60")});
    ASSERT_TRUE(waitUntil([&] { return processState(sleeper.pid()) == 'S'; }));
    platform::FakeRunningApplicationList noApplications;
    ProcessDetailListModel table(noApplications);
    table.setProcesses(DashboardValues::processes(sampledRows(sleeper.pid())));
    ASSERT_EQ(table.rowCount(), 1);
    ASSERT_FALSE(table.at(0).isPaused);

    model->togglePauseProcess(table.at(0).entry);
    ASSERT_TRUE(waitUntil([&] { return processState(sleeper.pid()) == 'T'; }));

    // The table keeps the rows it was given, so the pause becomes visible only with a new sample
    // from /proc.
    table.setProcesses(DashboardValues::processes(sampledRows(sleeper.pid())));
    ASSERT_EQ(table.rowCount(), 1);
    EXPECT_TRUE(table.at(0).isPaused);

    // This entry now says paused itself, so the row and the model's set agree on continuing the
    // process.
    model->togglePauseProcess(table.at(0).entry);
    EXPECT_TRUE(waitUntil([&] { return processState(sleeper.pid()) == 'S'; }));
}

TEST_F(RealProcessesTest, EfficiencyModeSetsNiceTenAndRestoresZero)
{
    ChildProcess sleeper({QStringLiteral("/bin/sleep"), QStringLiteral("60")});
    ASSERT_TRUE(waitUntil([&] { return processState(sleeper.pid()) == 'S'; }));
    ProcessInfoEntry row = rowOf(sleeper.pid());

    model->toggleEfficiencyModeProcess(row);
    errno = 0;
    EXPECT_EQ(::getpriority(PRIO_PROCESS, id_t(sleeper.pid())), 10);
    EXPECT_EQ(m_table->priority(sleeper.pid()), 10); // what the next refresh's detail pass shows
    EXPECT_EQ(message(), QStringLiteral("Set sleep to Efficiency Mode (E-Core)"));

    // Set by hand in place of a new sample. Without it the toggle would see a normal row and ask
    // for 10 again.
    row.isEfficiencyMode = true;
    model->toggleEfficiencyModeProcess(row);
    if (::geteuid() == 0) {
        EXPECT_EQ(::getpriority(PRIO_PROCESS, id_t(sleeper.pid())), 0);
        EXPECT_EQ(message(), QStringLiteral("Restored normal priority for sleep"));
    } else {
        // An ordinary user may not raise priority again.
        EXPECT_EQ(message(), QStringLiteral("Failed to set Efficiency Mode for sleep"));
        EXPECT_TRUE(model->lastActionWasError());
    }
}

TEST_F(RealProcessesTest, QuitAndForceQuitEndTheProcess)
{
    // The two actions share the row, the steps and the message, and differ in the signal that must
    // have ended the child.
    struct Case
    {
        const char* label;
        void (DashboardViewModel::*action)(const ProcessInfoEntry&);
        int signal;
    };
    for (const Case& c : {Case{"quit", &DashboardViewModel::quitApplication, SIGTERM},
                          Case{"force quit", &DashboardViewModel::forceQuitApplication, SIGKILL}}) {
        SCOPED_TRACE(c.label);
        // Each case needs a child of its own, because the action ends it.
        ChildProcess sleeper({QStringLiteral("/bin/sleep"), QStringLiteral("60")});
        ASSERT_TRUE(waitUntil([&] { return processState(sleeper.pid()) == 'S'; }));
        (model.get()->*c.action)(rowOf(sleeper.pid()));
        const int status = sleeper.wait();
        // Tells death by a signal from a sleep that simply ran out and exited.
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), c.signal);
        EXPECT_EQ(message(), QStringLiteral("sleep closed."));
        EXPECT_FALSE(model->lastActionWasError());
    }
}

TEST_F(RealProcessesTest, APidNowNamingAnotherProcessIsNeverActedOn)
{
    ChildProcess sleeper({QStringLiteral("/bin/sleep"), QStringLiteral("60")});
    ASSERT_TRUE(waitUntil([&] { return processState(sleeper.pid()) == 'S'; }));
    // The row was sampled from an earlier process that had this pid: another start time.
    ProcessInfoEntry stale = rowOf(sleeper.pid());
    // The smallest possible difference: one unit is enough for the row to mean another process,
    // and every action on it has to fail.
    stale.startTime -= 1;

    model->quitApplication(stale);
    EXPECT_EQ(message(), QStringLiteral("Couldn't close sleep."));
    EXPECT_TRUE(model->lastActionWasError());
    model->forceQuitApplication(stale);
    model->togglePauseProcess(stale);
    EXPECT_EQ(message(), QStringLiteral("Failed to suspend sleep"));
    model->toggleEfficiencyModeProcess(stale);
    EXPECT_EQ(message(), QStringLiteral("Failed to set Efficiency Mode for sleep"));

    // Also a name that no longer matches (the pid was reused by another program).
    ProcessInfoEntry renamed = rowOf(sleeper.pid());
    // The start time is right this time, so the name alone must stop the signal.
    renamed.name = QStringLiteral("editor");
    model->forceQuitApplication(renamed);

    // A signal sent wrongly would need a moment to act, so the checks wait. State S then rules out
    // a stop, nice 0 a priority change, and the running child a kill.
    spinFor(std::chrono::milliseconds(100));
    EXPECT_EQ(processState(sleeper.pid()), 'S');
    EXPECT_EQ(::getpriority(PRIO_PROCESS, id_t(sleeper.pid())), 0);
    EXPECT_TRUE(sleeper.isRunning());
}

TEST_F(RealProcessesTest, AHungRowIsForceQuitFromTheBanner)
{
    ChildProcess sleeper({QStringLiteral("/bin/sleep"), QStringLiteral("60")});
    ASSERT_TRUE(waitUntil([&] { return processState(sleeper.pid()) == 'S'; }));
    ProcessInfoEntry row = rowOf(sleeper.pid());
    // The child has no window that could hang, so the flag is set by hand and reaches the model
    // through the fake collectors.
    row.isUnresponsive = true;
    fakes.collectors->setProcesses({row});
    model->refreshNow();
    drain();
    ASSERT_TRUE(model->unresponsiveProcessIDs().contains(sleeper.pid()));

    model->quitUnresponsiveProcess(sleeper.pid());
    // Also collects the ended child, so no process stands behind the row any longer in the second
    // half of the test.
    const int status = sleeper.wait();
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_EQ(message(), QStringLiteral("sleep closed."));
    EXPECT_EQ(fakes.poofs, 1);

    // Answering the notification again once it is gone still reports it closed.
    fakes.collectors->setProcesses({row});
    // Brings the outdated row back into the hung list. The real signaller then finds no such
    // process, which counts as closed for a hung row and not as an error.
    model->refreshNow();
    drain();
    model->quitUnresponsiveProcess(sleeper.pid());
    EXPECT_EQ(message(), QStringLiteral("sleep closed."));
    EXPECT_FALSE(model->lastActionWasError());
}

} // namespace
} // namespace zelvix::test
