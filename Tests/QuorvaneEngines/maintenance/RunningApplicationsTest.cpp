/*
 * Checks how running processes are recognised as applications on a Linux desktop, using real child
 * processes, a real process table and launcher entries in a temporary folder. Windows and time are
 * set by hand: a test fills windows.answer and moves now forward so that lookups ask for the
 * windows again. Tests of running processes start a child, wait until it reaches the needed state,
 * and then compare what runningApplications() and application(pid) report. The wait matters,
 * because a fresh child may not run its final program yet. The last tests start programs through
 * their entries, directly and through the dashboard's model.
 */
#include "DashboardFakes.h"
#include "DashboardTestSupport.h"
#include "linux/DesktopRunningApplicationList.h"
#include "linux/PidfdProcessSignaller.h"
#include "linux/ProcfsProcessTable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>

namespace zelvix::platform {
namespace {

using test::ChildProcess;
using test::processState;
using test::waitUntil;

// Stands in for the display's window list: it hands out whatever the test stored and counts how
// often it was asked, which is how the sharing of one listing is proved.
class FixedWindows final : public TopLevelWindowSource
{
public:
    // Without a value there is no window list at all, as with no display; an empty TopLevelWindows
    // means a display without windows. The tests treat these as separate cases.
    std::optional<TopLevelWindows> answer;
    int listings = 0;
    std::optional<TopLevelWindows> windows() override
    {
        ++listings;
        return answer;
    }
};

// Real processes matched against launcher entries in a temporary applications folder.
class RunningApplicationsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its folder or program.
        ASSERT_TRUE(folder.isValid());
        applications = folder.filePath(QStringLiteral("applications"));
        ASSERT_TRUE(QDir().mkpath(applications));
        // A program of its own name (tests run side by side), so that only our entry runs it.
        programName = QStringLiteral("dprobe-%1").arg(::getpid());
        program = folder.filePath(programName);
        ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/sleep"), program));
        // The copy must be executable, or the children started from it would fail.
        QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                           QFileDevice::ExeGroup);
        // The list works through pointers into this fixture and a lambda that captures it, so
        // tests can change windows and now after the list has been built.
        DesktopRunningApplicationList::Facilities facilities;
        facilities.table = &table;
        facilities.signaller = &signaller;
        facilities.windows = &windows;
        facilities.applicationFolders = {applications};
        facilities.localeName = QStringLiteral("pl_PL");
        facilities.now = [this] { return now; };
        list = std::make_unique<DesktopRunningApplicationList>(facilities);
    }

    // Writes a launcher entry named after its id and returns its full path, the value later
    // expected in bundleURL. The group header and type are added here, so body holds just the
    // remaining keys. The file is closed on return, so the entry is on disk before the caller
    // starts a process.
    QString writeEntry(const QString& id, const QString& body)
    {
        const QString path = applications + QLatin1Char('/') + id + QStringLiteral(".desktop");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArrayLiteral("[Desktop Entry]\nType=Application\n") + body.toUtf8());
        return path;
    }

    // Searches the full list for a pid, while application(pid) asks for one process directly.
    // Tests use both because the two ways must agree.
    std::optional<RunningApplication> listed(qint32 pid)
    {
        for (const RunningApplication& app : list->runningApplications()) {
            if (app.pid == pid)
                return app;
        }
        return std::nullopt;
    }

    QTemporaryDir folder;
    QString applications;
    // Linux keeps at most 15 characters of a process's short name. The prefix takes 7 and a pid
    // has at most 7 digits, so the 14 characters are not cut and can be compared whole.
    QString programName;
    QString program;
    ProcfsProcessTable table;
    // Built from table, so it has to be declared after it.
    PidfdProcessSignaller signaller{table};
    FixedWindows windows;
    /// The time lookups see; tests move it by hand.
    std::chrono::steady_clock::time_point now{};
    // Declared last and therefore destroyed first, while the table, signaller and windows it
    // points to still exist.
    std::unique_ptr<DesktopRunningApplicationList> list;
};

TEST_F(RunningApplicationsTest, AProcessRunningAnEntrysProgramIsThatApplication)
{
    // arg() fills in %1 and leaves %U alone, so the entry keeps its field code. The process is
    // started without a file argument and must match all the same.
    const QString entry = writeEntry(QStringLiteral("org.example.DashProbe"),
                                     QStringLiteral("Name=Dash Probe\nName[pl]=Sonda\nExec=%1 %U\n").arg(program));
    ChildProcess app({program, QStringLiteral("60")});
    ASSERT_TRUE(waitUntil([&] { return processState(app.pid()) == 'S'; }));
    const auto found = listed(app.pid());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->bundleIdentifier, QStringLiteral("org.example.DashProbe"));
    // The locale is pl_PL, and the entry has only a Name[pl] key: the language alone is enough to
    // choose "Sonda" over "Dash Probe".
    EXPECT_EQ(found->localizedName, QStringLiteral("Sonda"));
    EXPECT_EQ(found->bundleURL, entry);
    EXPECT_EQ(found->activationPolicy, ActivationPolicy::regular);
    EXPECT_EQ(found->processName, programName);
    EXPECT_FALSE(found->isStopped);
    EXPECT_EQ(list->application(app.pid()), found);

    ::kill(app.pid(), SIGSTOP);
    ASSERT_TRUE(waitUntil([&] { return processState(app.pid()) == 'T'; }));
    // Asks again instead of reading found, which is a snapshot from before the stop and still says
    // the process is not stopped.
    EXPECT_TRUE(list->application(app.pid())->isStopped);
    ::kill(app.pid(), SIGCONT);

    // The process was continued first: a SIGTERM sent to a stopped process stays pending until it
    // continues, and the wait below would not end.
    EXPECT_TRUE(list->terminate(*found));
    // Collecting the exit status also removes the zombie, so the pid is gone from the process
    // table before the last two checks.
    const int status = app.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    EXPECT_TRUE(list->isTerminated(*found));
    EXPECT_FALSE(list->application(found->pid));
}

TEST_F(RunningApplicationsTest, AHiddenEntryGivesAnAccessoryApplication)
{
    writeEntry(QStringLiteral("org.example.Helper"),
               QStringLiteral("Name=Helper\nExec=%1\nNoDisplay=true\n").arg(program));
    ChildProcess helper({program, QStringLiteral("60")});
    ASSERT_TRUE(waitUntil([&] { return processState(helper.pid()) == 'S'; }));
    const auto found = list->application(helper.pid());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->activationPolicy, ActivationPolicy::accessory);
}

// The entry's Exec names a different program, so the match can come only from the launch
// variables. The shell stores its own pid in the second variable and then uses exec, which keeps
// that pid; the variables therefore describe the very process that ends up running sleep.
TEST_F(RunningApplicationsTest, TheLaunchersVariablesNameTheEntry)
{
    const QString entry = writeEntry(QStringLiteral("org.example.Launched"),
                                     QStringLiteral("Name=Launched\nExec=something-else\n"));
    ChildProcess launched({QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                           QStringLiteral("export GIO_LAUNCHED_DESKTOP_FILE_PID=$$; exec /bin/sleep 60")},
                          {QStringLiteral("GIO_LAUNCHED_DESKTOP_FILE=") + entry});
    // Until the exec the process is still the shell, so the test waits for the new name and not
    // merely for a sleeping state.
    ASSERT_TRUE(waitUntil([&] {
        const auto record = table.process(launched.pid());
        return record && record->name == QLatin1String("sleep");
    }));
    const auto found = listed(launched.pid());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->bundleIdentifier, QStringLiteral("org.example.Launched"));
    EXPECT_EQ(found->localizedName, QStringLiteral("Launched"));
}

TEST_F(RunningApplicationsTest, AProcessWithAWindowIsAnApplicationToo)
{
    ChildProcess windowed({QStringLiteral("/bin/sleep"), QStringLiteral("60")});
    ASSERT_TRUE(waitUntil([&] { return processState(windowed.pid()) == 'S'; }));
    // No entry was written for /bin/sleep, so the window alone makes this process an application
    // and its title supplies the name. The second member is the pid of the active application.
    windows.answer = TopLevelWindows{{{windowed.pid(), QStringLiteral("Sleepy")}}, windowed.pid()};
    const auto found = listed(windowed.pid());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->localizedName, QStringLiteral("Sleepy"));
    EXPECT_EQ(found->activationPolicy, ActivationPolicy::regular);
    EXPECT_TRUE(found->isActive);
    EXPECT_FALSE(found->bundleURL); // nothing to reopen it from
    const auto active = list->activeApplication();
    ASSERT_TRUE(active);
    EXPECT_EQ(active->pid, windowed.pid());

    windows.answer.reset();
    // The earlier listing may still be in use; moving the clock by its whole lifetime makes the
    // next lookup ask again and find no window list.
    now += DesktopRunningApplicationList::lookupWindowsLifetime;
    EXPECT_FALSE(list->application(windowed.pid()));
}

// The lookups of one sample's rows share one listing of the windows; a window that appears
// or goes is seen by the first lookup after that listing's lifetime, for every row.
TEST_F(RunningApplicationsTest, TheLookupsOfOneSampleShareOneWindowListing)
{
    ChildProcess first({QStringLiteral("/bin/sleep"), QStringLiteral("60")});
    ChildProcess second({QStringLiteral("/bin/sleep"), QStringLiteral("60")});
    ASSERT_TRUE(waitUntil([&] { return processState(first.pid()) == 'S' && processState(second.pid()) == 'S'; }));
    struct Step
    {
        const char* name;
        std::optional<TopLevelWindows> answer;
        bool firstListed;
        bool secondListed;
    };
    // Each step's answer replaces the one before, so the steps cover a window appearing, moving to
    // the other process and going away together with the display.
    const Step steps[] = {
        {"no windows", TopLevelWindows{}, false, false},
        {"a window of the first", TopLevelWindows{{{first.pid(), QStringLiteral("One")}}, std::nullopt}, true, false},
        {"the window moved to the second", TopLevelWindows{{{second.pid(), QStringLiteral("Two")}}, std::nullopt},
         false, true},
        {"no display", std::nullopt, false, false},
    };
    for (const Step& step : steps) {
        windows.answer = step.answer;
        // Ends the life of the previous step's listing; without this the lookups would still see
        // the old answer.
        now += DesktopRunningApplicationList::lookupWindowsLifetime;
        const int before = windows.listings;
        EXPECT_EQ(list->application(first.pid()).has_value(), step.firstListed) << step.name;
        EXPECT_EQ(list->application(second.pid()).has_value(), step.secondListed) << step.name;
        EXPECT_EQ(list->application(first.pid()).has_value(), step.firstListed) << step.name;
        // The counter runs through the whole test, so the difference is taken. Three lookups must
        // cost one listing, also in the last step, where the listing gave no value and must still
        // be remembered.
        EXPECT_EQ(windows.listings - before, 1) << step.name;
    }
}

// The window that takes the window manager's ping is the one the application is asked through.
TEST_F(RunningApplicationsTest, TheApplicationsOwnWindowThatTakesThePingIsItsPingWindow)
{
    ChildProcess windowed({QStringLiteral("/bin/sleep"), QStringLiteral("60")});
    ChildProcess plain({QStringLiteral("/bin/sleep"), QStringLiteral("60")});
    ASSERT_TRUE(waitUntil([&] { return processState(windowed.pid()) == 'S' && processState(plain.pid()) == 'S'; }));
    // Each window has its owner's pid, a title, an id and whether it takes the ping. 0x200001 does
    // not take it, 0x200002 and 0x200003 do, and the first of these two is expected. The plain
    // process has no such window, so it is listed without a ping window.
    windows.answer = TopLevelWindows{{{windowed.pid(), QStringLiteral("Drawing"), 0x200001, false},
                                      {windowed.pid(), QStringLiteral("Drawing"), 0x200002, true},
                                      {windowed.pid(), QStringLiteral("Drawing"), 0x200003, true},
                                      {plain.pid(), QStringLiteral("Plain"), 0x300001, false}},
                                     std::nullopt};
    const auto found = listed(windowed.pid());
    ASSERT_TRUE(found);
    EXPECT_EQ(found->pingWindow, 0x200002u);
    EXPECT_EQ(list->application(windowed.pid())->pingWindow, 0x200002u);
    ASSERT_TRUE(listed(plain.pid()));
    EXPECT_FALSE(listed(plain.pid())->pingWindow);
}

// A process is matched to its entry once, and again when it runs another program under the
// same pid or when the entries change.
TEST_F(RunningApplicationsTest, AProcessIsMatchedAgainWhenItRunsAnotherProgramOrTheEntriesChange)
{
    const QString entry =
        writeEntry(QStringLiteral("org.example.Later"), QStringLiteral("Name=Later\nExec=%1\n").arg(program));
    const QString go = folder.filePath(QStringLiteral("go"));
    // The shell polls for the file and then replaces itself by exec, so the program changes while
    // the pid stays the same. That is the case where a match remembered by pid alone would be
    // wrong.
    ChildProcess later({QStringLiteral("/bin/sh"), QStringLiteral("-c"),
                        QStringLiteral("while [ ! -e '%1' ]; do /bin/sleep 0.05; done; exec '%2' 60").arg(go, program)});
    ASSERT_TRUE(waitUntil([&] { return processState(later.pid()) != '?'; }));
    EXPECT_FALSE(listed(later.pid())) << "a shell is no application";
    EXPECT_FALSE(list->application(later.pid()));

    // The loop tests for existence only, so an empty file is enough to release it.
    QFile(go).open(QIODevice::WriteOnly);
    ASSERT_TRUE(waitUntil([&] {
        const auto record = table.process(later.pid());
        return record && record->name == programName;
    }));
    const auto found = listed(later.pid());
    ASSERT_TRUE(found) << "the same pid now runs the entry's program";
    EXPECT_EQ(found->bundleIdentifier, QStringLiteral("org.example.Later"));
    EXPECT_EQ(list->application(later.pid()), found);

    // The clock is not moved here, so the removal has to be noticed without waiting for any
    // lifetime to pass.
    ASSERT_TRUE(QFile::remove(entry));
    EXPECT_FALSE(listed(later.pid())) << "its entry is gone";
    EXPECT_FALSE(list->application(later.pid()));
}

TEST_F(RunningApplicationsTest, OnlyListedEntriesAreStarted)
{
    const QString marker = folder.filePath(QStringLiteral("started"));
    const QString entry = writeEntry(QStringLiteral("org.example.Starter"),
                                     QStringLiteral("Name=Starter\nExec=/usr/bin/touch %1 %U\n").arg(marker));
    EXPECT_TRUE(list->openApplication(entry));
    // The program runs as a separate process, so its marker may appear some time after
    // openApplication has returned.
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(marker); }));
    // This path lies outside the one applications folder the list was given, and no file was
    // written there.
    EXPECT_FALSE(list->openApplication(folder.filePath(QStringLiteral("elsewhere.desktop"))));
}

TEST_F(RunningApplicationsTest, TheDashboardRestartsARealApplication)
{
    writeEntry(QStringLiteral("org.example.Restartable"),
               QStringLiteral("Name=Restartable\nExec=%1 60\nTryExec=%1\n").arg(program));
    ChildProcess running({program, QStringLiteral("60")});
    ASSERT_TRUE(waitUntil([&] { return processState(running.pid()) == 'S'; }));
    // The row below carries the start time next to the pid, since a pid alone can be reused by a
    // later process.
    const auto record = table.process(running.pid());
    ASSERT_TRUE(record);

    test::DashboardFakes fakes;
    DashboardEnvironment env = fakes.environment();
    // The fixture's unique_ptr keeps ownership. The empty deleter lets the model borrow the list;
    // an ordinary one would delete it a second time.
    env.applications = std::shared_ptr<RunningApplicationList>(list.get(), [](RunningApplicationList*) {});
    env.clock = std::shared_ptr<DashboardClock>(&DashboardClock::system(), [](DashboardClock*) {});
    DashboardViewModel model(env);
    ProcessInfoEntry row = test::row(running.pid(), record->name, record->startTime);
    model.restartApplication(row);
    // The quit request ended it (a zombie has ended too).
    const int status = running.wait();
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM);
    // The restart goes on after restartApplication returns, so the message is read only once no
    // process is marked as restarting.
    ASSERT_TRUE(waitUntil([&] { return model.restartingProcessIDs().isEmpty(); }));
    EXPECT_EQ(model.lastActionMessage(), record->name + QStringLiteral(" restarted."));
    // The entry's program runs again.
    EXPECT_TRUE(waitUntil([&] {
        // The new process has a pid the test does not know, so it is found by its entry's id. It
        // is killed at once, because it would otherwise sleep on for 60 seconds after the test.
        for (const auto& app : list->runningApplications()) {
            if (app.bundleIdentifier == QLatin1String("org.example.Restartable")) {
                ::kill(app.pid, SIGKILL);
                return true;
            }
        }
        return false;
    }));
    test::drain();
}

} // namespace
} // namespace zelvix::platform
