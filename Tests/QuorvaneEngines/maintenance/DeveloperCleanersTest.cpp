/*
 * Runs the developer clean-up commands against a fixture home and system root and checks the files
 * left, the amounts returned and the tools started. Processes go through a fake runner, so a test
 * queues the tool's answer before it calls the command and reads the recorded requests afterwards.
 * Amounts are checked by listing the tree before and after a command and comparing the blocks that
 * disappeared with the number it returned. The last test turns the view round: home folders are
 * links, and nothing behind them may change.
 */
#include "MaintenanceFixture.h"

#include "maintenance/DeveloperCleaners.h"
#include "InLanguage.h"
#include "maintenance/MaintenanceActionError.h"
#include "maintenance/MaintenanceActions.h"
#include "maintenance/ProcessStartError.h"

#include "ByteListing.h"

#include <gtest/gtest.h>

using namespace zelvix;
using zelvix::platform::FakeToolRunner;
using zelvix::test::MaintenanceFixture;

namespace {

/// What `clean` reports beside the blocks of what it took from the fixture.
template <class Clean>
std::pair<std::int64_t, std::int64_t> freedAndGone(const MaintenanceFixture& fx, Clean clean)
{
    // The listing has to be taken before the command runs; the second one, below, shows what is
    // missing from it.
    const QStringList before = test::byteListing(fx.root());
    const std::int64_t freed = clean();
    // Only entries that disappeared are counted, in blocks and not in file lengths, so callers
    // compare this for equality and use the sum of file lengths only as a lower bound.
    return {freed, test::listedBlocks(test::linesGone(before, test::byteListing(fx.root())))};
}

} // namespace

namespace {

// GoogleTest builds a new object for each test, so planted files, installed tools and recorded
// commands do not carry over from one test to the next.
class DeveloperCleanersTest : public ::testing::Test
{
protected:
    // Returns a new object over the same fixture at each call; what a second call finds different
    // is what the first left in the tree.
    MaintenanceActions actions() { return MaintenanceActions(fx.environment()); }
    // Gives a home path relative to the fixture root, the form that makeFile, has and sizeOf are
    // called with here. QDir needs the full path from fx.home instead.
    QString h(const QString& relative) const { return fx.homeRel(relative); }

    MaintenanceFixture fx;
};

TEST_F(DeveloperCleanersTest, DeveloperCachesAreEmptiedInPlaceWithoutHomebrew)
{
    // The whole ".cache" row reads as the tools' own folders in it.
    ASSERT_EQ(DeveloperCleaners::developerCacheFolders().size(), 27);
    fx.makeFile(h(QStringLiteral(".npm/_cacache/index")), 100);
    // A file outside _cacache shows that the whole of .npm is emptied here, whereas
    // cleanPackageManagerCaches takes only _cacache.
    fx.makeFile(h(QStringLiteral(".npm/loose")), 10);
    fx.makeFile(h(QStringLiteral(".cache/yarn/v6/pkg.tgz")), 5);
    // This file and the thumbnail below sit in .cache beside yarn's folder and must survive, so
    // .cache itself cannot be emptied as one folder.
    fx.makeFile(h(QStringLiteral(".cache/huggingface/model.bin")), 4000);
    fx.makeFile(h(QStringLiteral(".cache/thumbnails/large/a.png")), 60);
    fx.makeFile(h(QStringLiteral("Library/Caches/go-build/ab/cd")), 7);
    // The blocks of what went, the folders in the emptied ones too.
    const auto [freed, gone] = freedAndGone(fx, [&] { return actions().cleanDeveloperCaches(); });
    EXPECT_EQ(freed, gone);
    // The four files that go are 100 + 10 + 5 + 7 = 122 bytes long; the 4000 and 60 byte files are
    // not part of it.
    EXPECT_GE(freed, 122);
    EXPECT_EQ(fx.sizeOf(h(QStringLiteral(".cache/huggingface/model.bin"))), 4000);
    EXPECT_EQ(fx.sizeOf(h(QStringLiteral(".cache/thumbnails/large/a.png"))), 60);
    // The folders must still exist but hold nothing, hidden entries included.
    for (const char* kept : {".npm", ".cache/yarn", "Library/Caches/go-build"}) {
        EXPECT_TRUE(fx.has(h(QString::fromLatin1(kept))));
        EXPECT_EQ(QDir(fx.home(QString::fromLatin1(kept)))
                      .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList());
    }
    EXPECT_TRUE(fx.runner.commandLines().empty());
    // A second run finds the folders already empty, and the folders that stay add nothing to the
    // amount.
    EXPECT_EQ(actions().cleanDeveloperCaches(), 0);
}

TEST_F(DeveloperCleanersTest, OnlyTheFirstHomebrewRuns)
{
    fx.installTool(QStringLiteral("/opt/homebrew/bin/brew"), "exit 0\n");
    fx.installTool(QStringLiteral("/usr/local/bin/brew"), "exit 0\n");
    // The first brew ends with status 1. The command must neither throw nor fall back to the
    // second brew, which would show up as a second command line.
    fx.runner.enqueue(fx.sys(QStringLiteral("/opt/homebrew/bin/brew")), FakeToolRunner::exited(1, "noise"));
    actions().cleanDeveloperCaches();
    const auto lines = fx.runner.commandLines();
    // Must be an ASSERT, because lines[0] is read next.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0],
              (QStringList{fx.sys(QStringLiteral("/opt/homebrew/bin/brew")), QStringLiteral("cleanup"),
                           QStringLiteral("-s"), QStringLiteral("--prune=all")}));
    EXPECT_LE(fx.runner.requests()[0].timeout.count(), 0); // no time limit
}

TEST_F(DeveloperCleanersTest, PackageManagerCachesAreRemovedAsFolders)
{
    fx.makeFile(h(QStringLiteral(".npm/_cacache/index")), 100);
    fx.makeFile(h(QStringLiteral(".npm/keep")), 1);
    fx.makeFile(h(QStringLiteral(".pnpm-store/v3/files")), 20);
    fx.makeFile(h(QStringLiteral(".cache/pip/wheels/x.whl")), 3);
    const auto [freed, gone] = freedAndGone(fx, [&] { return actions().cleanPackageManagerCaches(); });
    EXPECT_EQ(freed, gone);
    // 100 + 20 + 3 = 123 bytes go; the one byte of .npm/keep stays.
    EXPECT_GE(freed, 123);
    // Here the cache folder itself goes, not just its contents, while its parents .npm and .cache
    // remain.
    EXPECT_FALSE(fx.has(h(QStringLiteral(".npm/_cacache"))));
    EXPECT_FALSE(fx.has(h(QStringLiteral(".pnpm-store"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral(".npm/keep"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral(".cache"))));
    // Folders that no longer exist count as 0 and raise no error.
    EXPECT_EQ(actions().cleanPackageManagerCaches(), 0);
}

TEST_F(DeveloperCleanersTest, HomebrewCacheIsRemovedEvenWithoutHomebrew)
{
    // No brew is installed in this fixture, so the folder has to be removed by the command itself
    // and no process may start.
    fx.makeFile(h(QStringLiteral("Library/Caches/Homebrew/downloads/pkg.tar.gz")), 300);
    const auto [freed, gone] = freedAndGone(fx, [&] { return actions().cleanHomebrew(); });
    EXPECT_EQ(freed, gone);
    EXPECT_GE(freed, 300);
    EXPECT_FALSE(fx.has(h(QStringLiteral("Library/Caches/Homebrew"))));
    EXPECT_EQ(actions().cleanHomebrew(), 0);
    EXPECT_TRUE(fx.runner.commandLines().empty());
}

TEST_F(DeveloperCleanersTest, SimulatorCachesGoWithOrWithoutTheSimulatorTool)
{
    fx.makeFile(h(QStringLiteral("Library/Developer/CoreSimulator/Caches/dyld/x")), 64);
    const auto [freed, gone] = freedAndGone(fx, [&] { return actions().resetXcodeSimulators(); });
    EXPECT_EQ(freed, gone);
    EXPECT_GE(freed, 64);
    EXPECT_FALSE(fx.has(h(QStringLiteral("Library/Developer/CoreSimulator/Caches"))));
    // Without xcrun this has nothing to run, and it must return quietly instead of throwing.
    actions().deleteUnavailableSimulators();
    EXPECT_TRUE(fx.runner.commandLines().empty());

    fx.installTool(QStringLiteral("/usr/bin/xcrun"), "exit 0\n");
    // One answer for each of the two commands below, used in that order.
    fx.runner.enqueue(fx.sys(QStringLiteral("/usr/bin/xcrun")), FakeToolRunner::exited(0));
    fx.runner.enqueue(fx.sys(QStringLiteral("/usr/bin/xcrun")), FakeToolRunner::exited(0));
    // The caches went in the first half, so the amount is 0 although simctl erase does run.
    EXPECT_EQ(actions().resetXcodeSimulators(), 0);
    actions().deleteUnavailableSimulators();
    const auto lines = fx.runner.commandLines();
    ASSERT_EQ(lines.size(), 2u);
    // mid(1) drops the path of the executable and leaves the arguments.
    EXPECT_EQ(lines[0].mid(1),
              (QStringList{QStringLiteral("simctl"), QStringLiteral("erase"), QStringLiteral("all")}));
    EXPECT_EQ(lines[1].mid(1), (QStringList{QStringLiteral("simctl"), QStringLiteral("delete"),
                                            QStringLiteral("unavailable")}));
}

TEST_F(DeveloperCleanersTest, DockerPruneReportsWhatDockerSaid)
{
    // Holds Polish until the end of the test, so both the error text here and the fallback message
    // further down are expected in Polish.
    const test::InLanguage polish(AppLanguage::polish);
    try {
        actions().pruneDockerSystem();
        ADD_FAILURE() << "no error";
    } catch (const MaintenanceActionError& error) {
        EXPECT_EQ(error.description(), QStringLiteral("Nie znaleziono binarnego pliku Docker na dysku."));
    }

    const QString bundled = QStringLiteral("/Applications/Docker.app/Contents/Resources/bin/docker");
    fx.installTool(bundled, "exit 0\n");
    fx.runner.enqueue(fx.sys(bundled), FakeToolRunner::exited(0, "Total reclaimed space: 1.2GB\n"));
    // Docker's text comes back as it was printed, its final line break included.
    EXPECT_EQ(actions().pruneDockerSystem(), QStringLiteral("Total reclaimed space: 1.2GB\n"));
    const auto request = fx.runner.requests().back();
    EXPECT_EQ(request.arguments,
              (QStringList{QStringLiteral("system"), QStringLiteral("prune"), QStringLiteral("-f")}));
    // With the two streams merged, what docker writes to its error stream can be part of the
    // returned text.
    EXPECT_TRUE(request.mergeOutput);

    // A stopped engine's complaint is the result, not an error.
    fx.runner.enqueue(fx.sys(bundled), FakeToolRunner::exited(1, "Cannot connect to the Docker daemon\n"));
    EXPECT_EQ(actions().pruneDockerSystem(), QStringLiteral("Cannot connect to the Docker daemon\n"));
    // These two bytes are not valid UTF-8, so there is no text to show and the command falls back
    // on its own success message.
    fx.runner.enqueue(fx.sys(bundled), FakeToolRunner::exited(0, QByteArray("\xff\xfe", 2)));
    EXPECT_EQ(actions().pruneDockerSystem(), QStringLiteral("Docker prune wykonane."));
    // A docker that never started is an error, unlike one that started and ended with status 1.
    fx.runner.enqueue(fx.sys(bundled), FakeToolRunner::notLaunched(QStringLiteral("Permission denied")));
    EXPECT_THROW(actions().pruneDockerSystem(), ProcessStartError);
}

TEST_F(DeveloperCleanersTest, DockerIsFoundWhereDebianPutsItAfterTheOtherPlaces)
{
    const QString debian = QStringLiteral("/usr/bin/docker");
    // Only the Debian path exists at first, so the search has to get as far as /usr/bin.
    fx.installTool(debian, "exit 0\n");
    fx.runner.enqueue(fx.sys(debian), FakeToolRunner::exited(0, "Total reclaimed space: 0B\n"));
    EXPECT_EQ(actions().pruneDockerSystem(), QStringLiteral("Total reclaimed space: 0B\n"));
    EXPECT_EQ(fx.runner.requests().back().executable, fx.sys(debian));

    const QString local = QStringLiteral("/usr/local/bin/docker");
    // Now both paths exist and /usr/local/bin must win, which shows that /usr/bin is tried later.
    fx.installTool(local, "exit 0\n");
    fx.runner.enqueue(fx.sys(local), FakeToolRunner::exited(0, "from /usr/local\n"));
    EXPECT_EQ(actions().pruneDockerSystem(), QStringLiteral("from /usr/local\n"));
    EXPECT_EQ(fx.runner.requests().back().executable, fx.sys(local));
}

// The whole catalogue against a home whose cache folders are links to folders outside it.
TEST_F(DeveloperCleanersTest, NoCommandReachesThroughALinkedCacheFolder)
{
    // The names are ones the commands look for, placed where a followed link would lead. With
    // Library linked to outside/a, Library/Caches/Homebrew/pkg.tgz is
    // outside/a/Caches/Homebrew/pkg.tgz.
    const QStringList outsideFiles = {
        QStringLiteral("outside/a/big.bin"),
        QStringLiteral("outside/b/.DS_Store"),
        QStringLiteral("outside/c/old.log"),
        QStringLiteral("outside/d/x.crdownload"),
        QStringLiteral("outside/d/old.dmg"),
        QStringLiteral("outside/a/Caches/Homebrew/pkg.tgz"),
        QStringLiteral("outside/a/Caches/Google/blob"),
        QStringLiteral("outside/a/Logs/old.log"),
        QStringLiteral("outside/a/Mail/V10/MailData/Envelope Index"),
        QStringLiteral("outside/a/Developer/CoreSimulator/Caches/x"),
        QStringLiteral("outside/c/_cacache/index"),
    };
    // The files are 400 days older than the fixture's fixed time, so it is not their age that
    // spares them. The size of 4096 is what the last loop looks for.
    for (const QString& file : outsideFiles)
        fx.makeFile(file, 4096, MaintenanceFixture::fixedNow() - std::chrono::hours(24 * 400));
    // Reached through Documents, this folder would be a candidate for cleanEmptyDirectories if
    // links were followed.
    fx.makeDir(QStringLiteral("outside/f/empty"));
    fx.makeLink(h(QStringLiteral("Library")), fx.path(QStringLiteral("outside/a")));
    fx.makeLink(h(QStringLiteral(".cache")), fx.path(QStringLiteral("outside/b")));
    fx.makeLink(h(QStringLiteral(".npm")), fx.path(QStringLiteral("outside/c")));
    fx.makeLink(h(QStringLiteral("Downloads")), fx.path(QStringLiteral("outside/d")));
    fx.makeLink(h(QStringLiteral("Documents")), fx.path(QStringLiteral("outside/f")));
    // Desktop is a real folder with a link inside it, which covers a link met during a walk and
    // not only one at its start.
    fx.makeDir(h(QStringLiteral("Desktop")));
    fx.makeLink(h(QStringLiteral("Desktop/linked")), fx.path(QStringLiteral("outside/b")));

    const MaintenanceActions all = actions();
    EXPECT_EQ(all.cleanUserCaches(), 0);
    EXPECT_EQ(all.cleanBrowserAICaches(), 0);
    // The results of these three calls are not compared; the checks on the outside files after the
    // last command cover them.
    all.cleanMetadataClutter();
    all.cleanEmptyDirectories();
    all.cleanBrokenSymlinks();
    // Zero days sets the age limit as low as it goes, here and for the installers below.
    EXPECT_EQ(all.cleanDiagnosticReports(0), 0);
    EXPECT_EQ(all.cleanDeveloperCaches(), 0);
    EXPECT_EQ(all.cleanPackageManagerCaches(), 0);
    EXPECT_EQ(all.cleanHomebrew(), 0);
    EXPECT_EQ(all.resetXcodeSimulators(), 0);
    EXPECT_EQ(all.vacuumMailDatabases(), CleanupResult{});
    EXPECT_EQ(all.cleanIncompleteDownloads(), CleanupResult{});
    EXPECT_EQ(all.cleanOldInstallersAndArchives(0), CleanupResult{});
    all.cleanIconCache();

    for (const QString& file : outsideFiles)
        EXPECT_EQ(fx.sizeOf(file), 4096) << file.toStdString();
    EXPECT_TRUE(fx.has(QStringLiteral("outside/f/empty")));
}

} // namespace
