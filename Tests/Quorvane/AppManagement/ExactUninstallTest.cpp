// An uninstall over a fixture Linux home takes exactly the items it listed, each by its bytes
// and only while it is as listed, counts the bytes that left, and first quits the running
// program of the application.

#include "apps/AppUninstaller.h"
#include "ByteListing.h"
#include "EventWait.h"
#include "LinuxHomeFixture.h"
#include "OddNamesFixture.h"
#include "ProcessSignaller.h"
#include "RunningPrograms.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

/// What happens between the listing and the uninstall, and what must then stay.
struct Since
{
    // Also becomes the test's name, so it must stay unique once spaces and apostrophes are
    // dropped.
    const char* name;
    std::function<void(LinuxHomeFixture& fx)> change;
    /// Listed items (relative to home) that must stay.
    QStringList stays;
    // Expected bundleRemoved. It is a separate field because it can be false even when no listed
    // item has to stay, as when the desktop entry has already gone.
    bool appGone;
};

class ExactUninstallTest : public ::testing::TestWithParam<Since>
{
protected:
    void SetUp() override
    {
        // The fixture's home path ends in a slash, which is cut off here; relative() counts on
        // that and skips one character more than the length.
        home = fx.home(QString()).chopped(1);
        fx.file(fx.home(QStringLiteral("opt/foo/bin/foo")), 40);
        fx.file(fx.home(QStringLiteral("opt/foo/lib/libfoo.so")), 60);
        // The Exec line is what links the entry to opt/foo: the folder above bin is listed as the
        // application's own item, libraries included.
        fx.userEntry(QStringLiteral("foo"), "Name=Foo\nExec=" + home.toUtf8() + "/opt/foo/bin/foo %U\n");
        for (const char* data : {".config/foo/settings.ini", ".cache/foo/blob", ".local/share/foo/db",
                                 ".config/foobar/settings.ini"})
            fx.file(fx.home(QString::fromUtf8(data)), 10);
        // Odd names in a leftover go with it; the same names in another program's folder stay.
        OddNames::plant(QFile::encodeName(fx.home(QStringLiteral(".cache/foo"))), OddNames::distinctContents);
        // .config/foobar begins with foo but belongs to another program, so nothing in it may be
        // listed or moved.
        OddNames::plant(QFile::encodeName(fx.home(QStringLiteral(".config/foobar"))), OddNames::distinctContents);
    }

    // Looks Foo up by name in a fresh listing. ADD_FAILURE is used because the ASSERT macros
    // cannot leave a function that returns a value; the caller then goes on with an empty
    // application and fails further on.
    InstalledApp foo() const
    {
        for (const InstalledApp& app : AppUninstaller(fx.linuxEnvironment()).installedApps()) {
            if (app.name == QLatin1String("Foo"))
                return app;
        }
        ADD_FAILURE() << "Foo is not listed";
        return {};
    }
    QString relative(const QString& path) const { return path.mid(home.size() + 1); }

    // Mutable so that the const foo() can ask it for an environment.
    mutable LinuxHomeFixture fx;
    QString home;
};

TEST_P(ExactUninstallTest, TakesWhatItListedWhileUnchangedAndCountsWhatLeft)
{
    const Since& since = GetParam();
    const InstalledApp app = foo();
    const AppUninstaller uninstaller(fx.linuxEnvironment());
    const std::vector<AppLeftover> leftovers = uninstaller.leftovers(app);
    QStringList listed = {relative(app.id)};
    for (const QString& item : app.ownItems)
        listed << relative(item);
    for (const AppLeftover& item : leftovers)
        listed << relative(item.path());
    listed.sort();
    // Pins the full proposal before anything changes, so a later mismatch comes from the uninstall
    // and not from the listing.
    ASSERT_EQ(listed, (QStringList{".cache/foo", ".config/foo", ".local/share/applications/foo.desktop",
                                   ".local/share/foo", "opt/foo"}));
    // Added after the listing under a name a new listing would take: never proposed.
    fx.file(fx.home(QStringLiteral(".cache/FOO/new")), 5);
    since.change(fx);
    // Taken after the change, so what the change itself removed or renamed is not counted as taken
    // by the uninstall.
    const QStringList before = byteListing(fx.home(QString()));

    const UninstallResult result = uninstaller.uninstall(app, leftovers);

    const QStringList after = byteListing(fx.home(QString()));
    QStringList taken = listed;
    for (const QString& item : since.stays)
        taken.removeAll(item);
    const QStringList gone = linesGone(before, after);
    // Exactly the expected items must be gone, no more and no less. An item the change had already
    // deleted has no line in the earlier listing, so it adds nothing to either side.
    EXPECT_EQ(gone, linesAt(before, taken)) << gone.join('\n').toStdString();
    // What moved, counted as a removal counts: the blocks of its files and folders.
    EXPECT_EQ(result.bytesMoved, listedBlocks(gone));
    EXPECT_EQ(result.bundleRemoved, since.appGone);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ExactUninstallTest,
    ::testing::Values(
        Since{"unchanged", [](LinuxHomeFixture&) {}, {}, true},
        Since{"a leftover written to",
              [](LinuxHomeFixture& fx) { fx.file(fx.home(QStringLiteral(".config/foo/added.ini")), 3); },
              {".config/foo"}, true},
        Since{"the program's folder replaced",
              [](LinuxHomeFixture& fx) {
                  // The path is the same afterwards and the program again has 40 bytes, but the
                  // folder is a new one, so it must stay. The renamed original was not listed
                  // under its new name and stays too.
                  ASSERT_TRUE(QDir().rename(fx.home(QStringLiteral("opt/foo")), fx.home(QStringLiteral("opt/foo.old"))));
                  fx.file(fx.home(QStringLiteral("opt/foo/bin/foo")), 40);
              },
              {"opt/foo"}, false},
        Since{"the desktop entry gone",
              [](LinuxHomeFixture& fx) {
                  // The other listed items still go, but the entry was not there to be moved, so
                  // the application is not reported as removed.
                  ASSERT_TRUE(QFile::remove(fx.home(QStringLiteral(".local/share/applications/foo.desktop"))));
              },
              {}, false}),
    [](const ::testing::TestParamInfo<Since>& info) {
        // Test names cannot hold spaces or apostrophes: "the program's folder replaced" becomes
        // theprogramsfolderreplaced.
        QString name = QString::fromUtf8(info.param.name);
        name.remove(QLatin1Char(' ')).remove(QLatin1Char('\''));
        return name.toStdString();
    });

TEST(ExactUninstallQuit, TheRunningProgramIsAskedToQuitBeforeItsFilesMove)
{
    LinuxHomeFixture fx;
    const QString home = fx.home(QString()).chopped(1);
    const QString program = fx.home(QStringLiteral("opt/foo/bin/foo"));
    QDir().mkpath(QFileInfo(program).path());
    // A real executable is needed inside the program's folder, so that the process started below
    // runs from a place that belongs to the application.
    ASSERT_TRUE(QFile::copy(QStringLiteral("/usr/bin/sleep"), program));
    fx.userEntry(QStringLiteral("foo"), "Name=Foo\nExec=" + program.toUtf8() + "\n");
    AppUninstallerEnvironment env = fx.linuxEnvironment();
    // This test looks at real processes and sends real signals; the places passed in limit the
    // search to the application's own.
    env.runningFrom = [](const QStringList& places) { return platform::RunningPrograms::within(places); };
    env.signaller = &platform::ProcessSignaller::system();
    const AppUninstaller uninstaller(env);
    const auto apps = uninstaller.installedApps();
    ASSERT_EQ(apps.size(), 1u);
    const InstalledApp& foo = apps.front();
    ASSERT_EQ(foo.ownItems, QStringList{fx.home(QStringLiteral("opt/foo"))});

    // Encoded before the fork, so the child has nothing to allocate before it calls execl. If that
    // fails, _exit ends the child without running the test program's exit handlers.
    const QByteArray path = QFile::encodeName(program);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execl(path.constData(), path.constData(), "600", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ASSERT_GT(pid, 0);
    // fork returns before the child has become the copied program, so wait until it is seen
    // running from the folder. Its 600 seconds outlast the test, so it does not end by itself.
    ASSERT_TRUE(waitUntil([&] { return uninstaller.isRunning(foo); }));

    const UninstallResult result = uninstaller.uninstall(foo, {});

    int status = 0;
    // With WNOHANG, waitpid gives 0 for a child that is still running. Getting the pid back shows
    // that it had ended by the time uninstall() returned, and also reaps it.
    ASSERT_EQ(::waitpid(pid, &status, WNOHANG), pid) << "ended before its files moved";
    EXPECT_TRUE(WIFSIGNALED(status));
    // SIGTERM shows that the program was asked to end and not killed outright.
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
    EXPECT_TRUE(result.bundleRemoved);
    EXPECT_FALSE(UninstallerFixture::present(program));
    EXPECT_FALSE(uninstaller.isRunning(foo));
}

} // namespace
