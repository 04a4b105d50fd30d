/*
 * Checks the maintenance commands that work through system tools: which command lines they run,
 * which failures they pass over and how the rest read in the interface language. A test queues
 * answers in the fixture's fake runner, runs a command and then inspects the recorded lines. A
 * tool without a queued answer cannot start, while installTool decides whether its file exists, so
 * "missing" and "present but not startable" can be told apart. Answers are used up in order, so
 * their number has to fit the runs. The desktop tests add a cache refresher that takes over the
 * font and preview commands.
 */
#include "MaintenanceFixture.h"

#include "InLanguage.h"
#include "maintenance/MaintenanceActionError.h"
#include "maintenance/MaintenanceActions.h"
#include "maintenance/ProcessStartError.h"
#include "preferences/Settings.h"
#include "maintenance/SystemServiceCommands.h"
#include "texts/Text.h"

#include "linux/FreedesktopCacheRefresher.h"

#include <gtest/gtest.h>

using namespace zelvix;
using zelvix::platform::FakeToolRunner;
using zelvix::test::MaintenanceFixture;

namespace {

// Tests pass this path through fx.sys() or installTool(), which place it in the fixture's own
// system tree.
const QString kRegister = QStringLiteral("/System/Library/Frameworks/CoreServices.framework/Frameworks/"
                                         "LaunchServices.framework/Support/lsregister");

// Holds one fixture per test and the helpers that build commands on it. The commands are made anew
// for each call, so queued answers and recorded lines live on in fx and not in the command object.
class SystemServiceCommandsTest : public ::testing::Test
{
protected:
    MaintenanceActions actions() { return MaintenanceActions(fx.environment()); }
    // Runs a command and returns its error text, or a marker that equals no real message if
    // nothing was thrown. Only MaintenanceActionError is caught; a ProcessStartError of another
    // kind would pass through and fail the test.
    QString failureText(const std::function<void()>& command)
    {
        try {
            command();
        } catch (const MaintenanceActionError& error) {
            return error.description();
        }
        return QStringLiteral("<no error>");
    }
    // The desktop's own caches under the fixture's "cache" folder, run by its tool runner.
    platform::FreedesktopCacheRefresher desktopCaches()
    {
        return platform::FreedesktopCacheRefresher(fx.runner, fx.environment().paths,
                                                   fx.path(QStringLiteral("cache")));
    }
    // The environment keeps just a pointer, so the caller's refresher must live as long as the
    // environment is used.
    MaintenanceEnvironment onTheDesktop(platform::FreedesktopCacheRefresher& desktop)
    {
        MaintenanceEnvironment env = fx.environment();
        env.desktopCaches = &desktop;
        return env;
    }

    MaintenanceFixture fx;
};

TEST_F(SystemServiceCommandsTest, LaunchServicesNeedTheirRegisterTool)
{
    // No such tool on this system: the command is not available here, and nothing runs.
    EXPECT_EQ(failureText([&] { actions().rebuildLaunchServices(); }), t("notAvailableOnThisSystem"_key));
    EXPECT_TRUE(fx.runner.commandLines().empty());

    fx.installTool(kRegister, "exit 0\n");
    // The three answers match the three expected runs. The first run of the register tool exits
    // with 3 and killall with 1, yet the command must carry on and not throw.
    fx.runner.enqueue(fx.sys(kRegister), FakeToolRunner::exited(3));
    fx.runner.enqueue(fx.sys(kRegister), FakeToolRunner::exited(0));
    fx.runner.enqueue(fx.sys(QStringLiteral("/usr/bin/killall")),
                      FakeToolRunner::exited(1, "Finder: no process found\n"));
    EXPECT_NO_THROW(actions().rebuildLaunchServices());
    const auto lines = fx.runner.commandLines();
    ASSERT_EQ(lines.size(), 3u);
    // The first element of a recorded line is the tool's path, so mid(1) leaves the arguments.
    EXPECT_EQ(lines[0].mid(1), QStringList{QStringLiteral("-gc")});
    EXPECT_EQ(lines[1].mid(1),
              (QStringList{QStringLiteral("-seed"), QStringLiteral("-r"), QStringLiteral("/Applications"),
                           fx.home(QStringLiteral("Applications"))}));
    EXPECT_EQ(lines[2].mid(1), QStringList{QStringLiteral("Finder")});

    // Present but impossible to start: the start error ends the command.
    EXPECT_THROW(actions().rebuildLaunchServices(), ProcessStartError);
}

TEST_F(SystemServiceCommandsTest, AToolThatCannotStartIsNamedInTheInterfaceLanguage)
{
    // A real start that the system refuses: the register tool is there but may not be run.
    const QString file = fx.installTool(kRegister, "exit 0\n");
    // Read and write without execute permission makes the system itself refuse the start, which
    // gives a genuine reason text.
    QFile(file).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // Takes the environment as a parameter so that the same check can use real tools or the fake
    // runner. A timeout is expected to arrive as a ProcessStartError too.
    const auto startFailure = [&](MaintenanceEnvironment env) {
        try {
            MaintenanceActions(env).rebuildLaunchServices();
        } catch (const ProcessStartError& error) {
            return error.description();
        }
        return QStringLiteral("<no error>");
    };
    struct Case
    {
        AppLanguage language;
        bool realTools;
        const char* text;
    };
    // The Polish sentence keeps "Permission denied" because that part is the system's own wording;
    // only the text around it follows the interface language.
    const Case cases[] = {
        {AppLanguage::english, true, "lsregister could not be started: Permission denied"},
        {AppLanguage::polish, true, "Nie udało się uruchomić lsregister: Permission denied"},
        {AppLanguage::english, false, "lsregister did not finish in time and was stopped."},
        {AppLanguage::polish, false, "lsregister nie zakończył pracy na czas i został zatrzymany."},
    };
    for (const Case& c : cases) {
        Settings::shared().setLanguage(c.language);
        // A real run does not take from the fake queue, so an answer queued for it would be left
        // over for a later case.
        if (!c.realTools)
            fx.runner.enqueue(fx.sys(kRegister), FakeToolRunner::timedOut());
        EXPECT_EQ(startFailure(fx.environment(c.realTools)), QString::fromUtf8(c.text));
    }
    // The language is a shared setting that outlives this test, so it is put back for the tests
    // that follow.
    Settings::shared().setLanguage(AppLanguage::english);
    EXPECT_EQ(ProcessStartError(QStringLiteral("/usr/bin/docker"), QString()).description(),
              QStringLiteral("The tool could not be started."));
}

TEST_F(SystemServiceCommandsTest, PermissionRepairReportsTheExitStatus)
{
    const test::InLanguage polish(AppLanguage::polish);
    const QString tool = fx.sys(QStringLiteral("/usr/sbin/diskutil"));
    // No tool file is installed here, yet the queued answer is used. A missing file therefore
    // counts only when the start itself fails, as in the third call below.
    fx.runner.enqueue(tool, FakeToolRunner::exited(1));
    EXPECT_EQ(failureText([&] { actions().repairUserPermissions(); }),
              QStringLiteral("Naprawa uprawnień diskutil zakończona kodem 1"));
    // The repair is asked for the user who runs the test, on the root volume.
    EXPECT_EQ(fx.runner.commandLines()[0].mid(1),
              (QStringList{QStringLiteral("resetUserPermissions"), QStringLiteral("/"),
                           QString::number(::getuid())}));

    fx.runner.enqueue(tool, FakeToolRunner::exited(0));
    EXPECT_NO_THROW(actions().repairUserPermissions());

    // No such tool here: no recursive change of the home folder, and the command says it is not
    // available on this system rather than that it failed.
    EXPECT_EQ(failureText([&] { actions().repairUserPermissions(); }), t("notAvailableOnThisSystem"_key));
    // Present but impossible to start: the exit status a shell gives a command it cannot run.
    fx.installTool(QStringLiteral("/usr/sbin/diskutil"), "exit 0\n");
    // The file now exists but no answer is queued, so the same failed start is reported with
    // status 127 and not as an unavailable command.
    EXPECT_EQ(failureText([&] { actions().repairUserPermissions(); }),
              QStringLiteral("Naprawa uprawnień diskutil zakończona kodem 127"));
}

TEST_F(SystemServiceCommandsTest, SnapshotsAreThinnedListedAndPurgedThroughTmutil)
{
    const QString tool = QStringLiteral("/usr/bin/tmutil");
    fx.runner.enqueue(fx.sys(tool), FakeToolRunner::exited(0));
    // 5000000000 does not fit in 32 bits, whose largest unsigned value is 4294967295, so this also
    // shows that the size is passed on without being cut.
    actions().thinLocalSnapshots(5000000000);
    EXPECT_EQ(fx.runner.commandLines()[0].mid(1),
              (QStringList{QStringLiteral("thinlocalsnapshots"), QStringLiteral("/"),
                           QStringLiteral("5000000000"), QStringLiteral("4")}));
    // 0xc3 opens a two-byte UTF-8 character, but 0x28 cannot continue one. Output that cannot be
    // decoded is not shown; the general message takes its place.
    fx.runner.enqueue(fx.sys(tool), FakeToolRunner::exited(1, QByteArray("\xc3\x28", 2)));
    EXPECT_EQ(failureText([&] { actions().thinLocalSnapshots(1); }), QStringLiteral("tmutil failed"));

    // Purging needs the tool to exist; it never fails.
    actions().purgeLocalTimeMachineSnapshots();
    // Still the two thinning runs: with the tool's file absent, the purge started nothing.
    EXPECT_EQ(fx.runner.commandLines().size(), 2u);
    fx.installTool(tool, "exit 0\n");
    fx.runner.enqueue(fx.sys(tool), FakeToolRunner::exited(1));
    EXPECT_NO_THROW(actions().purgeLocalTimeMachineSnapshots());
    EXPECT_EQ(fx.runner.commandLines().back().mid(1),
              (QStringList{QStringLiteral("deletelocalsnapshots"), QStringLiteral("/")}));

    // The header and the blank line are dropped, and spaces and tabs around a name are trimmed.
    // The warning passed as separate output adds nothing, although it contains a similar name.
    fx.runner.enqueue(fx.sys(tool),
                      FakeToolRunner::exited(0,
                                             "Snapshots for disk /:\n"
                                             "  com.apple.TimeMachine.2024-05-30-101500.local \t\n"
                                             "\n"
                                             "\tcom.apple.os.update-ABCDEF\n",
                                             "some warning com.apple.ignored\n"));
    EXPECT_EQ(actions().listLocalSnapshots(),
              (QStringList{QStringLiteral("com.apple.TimeMachine.2024-05-30-101500.local"),
                           QStringLiteral("com.apple.os.update-ABCDEF")}));
    fx.runner.enqueue(fx.sys(tool), FakeToolRunner::exited(0, "Snapshots for disk /:\n"));
    EXPECT_EQ(actions().listLocalSnapshots(), QStringList());
    // The length is given explicitly: 11 characters of name, one 0xff byte and the newline make
    // 13. 0xff never occurs in UTF-8, so the output yields no names even though the line starts
    // like one.
    fx.runner.enqueue(fx.sys(tool), FakeToolRunner::exited(0, QByteArray("com.apple.x\xff\n", 13)));
    EXPECT_EQ(actions().listLocalSnapshots(), QStringList());
    EXPECT_EQ(actions().listLocalSnapshots(), QStringList()); // cannot start
}

TEST_F(SystemServiceCommandsTest, IconCachesGoAndBothRestartsAreTried)
{
    fx.makeFile(fx.homeRel(QStringLiteral("Library/Caches/com.apple.iconservices.store/x")), 10);
    fx.makeFile(fx.homeRel(QStringLiteral("Library/Caches/com.apple.QuickLook.thumbnailcache")), 10);
    // Creates the var/T folder, which becomes the temporary directory. The caches to be removed
    // lie in var/C, the folder next to it.
    fx.makeFile(QStringLiteral("var/T/placeholder"), 0);
    fx.makeFile(QStringLiteral("var/C/com.apple.dock.iconcache"), 10);
    fx.makeFile(QStringLiteral("var/C/com.apple.iconservices/y"), 10);
    fx.makeFile(QStringLiteral("var/C/other"), 10);
    MaintenanceEnvironment env = fx.environment();
    env.temporaryDirectory = fx.path(QStringLiteral("var/T"));
    const QString killall = fx.sys(QStringLiteral("/usr/bin/killall"));
    // Both restarts report failure. The second must be tried even so, and neither may make the
    // command fail.
    fx.runner.enqueue(killall, FakeToolRunner::exited(1, "Dock: no process found\n"));
    fx.runner.enqueue(killall, FakeToolRunner::exited(1, "Finder: no process found\n"));
    EXPECT_NO_THROW(MaintenanceActions(env).cleanIconCache());
    EXPECT_FALSE(fx.has(fx.homeRel(QStringLiteral("Library/Caches/com.apple.iconservices.store"))));
    EXPECT_FALSE(fx.has(fx.homeRel(QStringLiteral("Library/Caches/com.apple.QuickLook.thumbnailcache"))));
    EXPECT_FALSE(fx.has(QStringLiteral("var/C/com.apple.dock.iconcache")));
    EXPECT_FALSE(fx.has(QStringLiteral("var/C/com.apple.iconservices")));
    // The folder is cleaned by name, so a file that is not an icon cache stays.
    EXPECT_TRUE(fx.has(QStringLiteral("var/C/other")));
    const auto lines = fx.runner.commandLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].mid(1), QStringList{QStringLiteral("Dock")});
    EXPECT_EQ(lines[1].mid(1), QStringList{QStringLiteral("Finder")});

    // What left the disk is counted; caches that are not there are neither done nor failed.
    fx.makeFile(fx.homeRel(QStringLiteral("Library/Caches/com.apple.iconservices.store/z")), 25);
    // Measured before the cleaning, because the file and folder are gone afterwards. The count is
    // in disk blocks, so it is not simply the 25 bytes written.
    const std::int64_t blocks = fx.blocks(fx.homeRel(QStringLiteral("Library/Caches/com.apple.iconservices.store/z"))) +
                                fx.blocks(fx.homeRel(QStringLiteral("Library/Caches/com.apple.iconservices.store")));
    // Called directly because the counts are needed. Both killall answers were used up above, so
    // the restarts cannot start this time, and that is not counted as a failure either.
    const platform::RemovalResult again = SystemServiceCommands(env).cleanIconCache();
    EXPECT_EQ(again.removedBytes, blocks) << "the file's blocks and its folder's";
    EXPECT_EQ(again.failures, 0);
    EXPECT_TRUE(again.removed);
}

TEST_F(SystemServiceCommandsTest, FontCacheStopsWhenItsFirstStepFails)
{
    fx.runner.enqueue(fx.sys(QStringLiteral("/usr/bin/atsutil")),
                      FakeToolRunner::exited(1, "permission denied\n"));
    // The tool's own words are passed on unchanged, including the final newline.
    EXPECT_EQ(failureText([&] { actions().cleanFontCache(); }), QStringLiteral("permission denied\n"));
    EXPECT_EQ(fx.runner.commandLines().size(), 1u);

    // The wake-up ping may be missing altogether.
    fx.runner.enqueue(fx.sys(QStringLiteral("/usr/bin/atsutil")), FakeToolRunner::exited(0));
    EXPECT_NO_THROW(actions().cleanFontCache());
    // The ping had no queued answer and could not start, but the attempt is recorded and the
    // command still succeeds.
    EXPECT_EQ(fx.runner.commandLines().back().mid(1),
              (QStringList{QStringLiteral("server"), QStringLiteral("-ping")}));
}

TEST_F(SystemServiceCommandsTest, OnTheDesktopFontAndPreviewActionsRefreshItsOwnCaches)
{
    // The same road the system caches card takes.
    platform::FreedesktopCacheRefresher desktop = desktopCaches();
    const MaintenanceEnvironment env = onTheDesktop(desktop);
    const QString fcCache = fx.sys(platform::FreedesktopCacheRefresher::fontCacheTool);

    fx.runner.enqueue(fcCache, FakeToolRunner::exited(0));
    EXPECT_NO_THROW(MaintenanceActions(env).cleanFontCache());
    // Compares the complete list, so a further run of any other tool would show up here.
    EXPECT_EQ(fx.runner.commandLines(), (std::vector<QStringList>{{fcCache, QStringLiteral("-r")}}));
    fx.runner.enqueue(fcCache, FakeToolRunner::exited(1, "Font directories:\n\t/usr/share/fonts: failed\n"));
    // Unlike the message from atsutil, this one loses its final newline, while the line break and
    // tab inside it stay.
    EXPECT_EQ(failureText([&] { MaintenanceActions(env).cleanFontCache(); }),
              QStringLiteral("Font directories:\n\t/usr/share/fonts: failed"));
    // Nothing is queued, so the tool cannot start. The attempt is still recorded, which makes
    // three lines with the two runs before it; the preview cleaning below must not add a fourth.
    EXPECT_THROW(MaintenanceActions(env).cleanFontCache(), ProcessStartError);

    fx.makeFile(QStringLiteral("cache/thumbnails/normal/ab12.png"), 100);
    fx.makeFile(QStringLiteral("cache/thumbnails/x-large/ab12.png"), 100);
    EXPECT_NO_THROW(MaintenanceActions(env).cleanQuickLookCache());
    EXPECT_FALSE(fx.has(QStringLiteral("cache/thumbnails/normal")));
    EXPECT_FALSE(fx.has(QStringLiteral("cache/thumbnails/x-large")));
    // Neither the font database tool nor the preview tool ran.
    EXPECT_EQ(fx.runner.commandLines().size(), 3u);

    // The folder has to go first to free its name for the link. Cleaning must then stop with an
    // error and not work through the link on the photos folder.
    QDir(fx.path(QStringLiteral("cache/thumbnails"))).removeRecursively();
    fx.makeDir(QStringLiteral("photos"));
    fx.makeLink(QStringLiteral("cache/thumbnails"), fx.path(QStringLiteral("photos")));
    EXPECT_THROW(MaintenanceActions(env).cleanQuickLookCache(), MaintenanceActionError);
}

TEST_F(SystemServiceCommandsTest, DesktopCacheFailuresWithoutTheToolsWordsReadInTheInterfaceLanguage)
{
    platform::FreedesktopCacheRefresher desktop = desktopCaches();
    const MaintenanceEnvironment env = onTheDesktop(desktop);
    const QString fcCache = fx.sys(platform::FreedesktopCacheRefresher::fontCacheTool);
    // The thumbnails folder is a link: it is not followed, so it cannot be opened to empty.
    fx.makeDir(QStringLiteral("photos"));
    fx.makeLink(QStringLiteral("cache/thumbnails"), fx.path(QStringLiteral("photos")));
    const QString thumbnails = fx.path(QStringLiteral("cache/thumbnails"));

    struct Case
    {
        AppLanguage language;
        const char* silentTool;
        QString unopenedFolder;
    };
    // The unopened folder's message begins with its path, which is the same in both languages.
    const Case cases[] = {
        {AppLanguage::english, "fc-cache failed", thumbnails + QStringLiteral(": the folder could not be opened")},
        {AppLanguage::polish, "fc-cache zakończył się błędem",
         thumbnails + QStringLiteral(": nie udało się otworzyć folderu")},
    };
    for (const Case& c : cases) {
        Settings::shared().setLanguage(c.language);
        // An exit of 1 with no output leaves no words of the tool to show, so the command must
        // supply its own translated text.
        fx.runner.enqueue(fcCache, FakeToolRunner::exited(1));
        EXPECT_EQ(failureText([&] { MaintenanceActions(env).cleanFontCache(); }), QString::fromUtf8(c.silentTool));
        // The link stays in place through the loop, so the same failure can be read in each
        // language.
        EXPECT_EQ(failureText([&] { MaintenanceActions(env).cleanQuickLookCache(); }), c.unopenedFolder);
    }
    Settings::shared().setLanguage(AppLanguage::english);
}

} // namespace
