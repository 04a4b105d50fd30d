/*
 * Runs the maintenance clean-ups against a throwaway home, trash and temporary folder and checks
 * both the reported CleanupResult and the files left behind. A test first lays out files through
 * the fixture, with sizes and ages chosen so that a wrongly taken file changes the total, then
 * calls one action and compares bytes, count and remaining paths. Sizes that the action will
 * change or remove have to be read before the call. Files moved to the trash are counted by size,
 * while those deleted outright are counted by the disk blocks they gave back.
 */
#include "MaintenanceFixture.h"

#include "InLanguage.h"
#include "maintenance/MaintenanceActionError.h"
#include "maintenance/MaintenanceActions.h"
#include "maintenance/UserDataCleaners.h"

#include "ByteListing.h"

#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

using namespace zelvix;
using zelvix::test::MaintenanceFixture;
using zelvix::test::byteListing;
using zelvix::test::listedFileBytes;
using namespace std::chrono_literals;

namespace {

class UserDataCleanersTest : public ::testing::Test
{
protected:
    // Builds a new MaintenanceActions on every call, so a test arranges fx first and calls this
    // afterwards.
    MaintenanceActions actions() { return MaintenanceActions(fx.environment()); }
    // Gives the fixture-relative form of a path in the home folder, as makeFile, has and sizeOf
    // take it. Where an action needs a full path, the tests use fx.home instead.
    QString h(const QString& relative) const { return fx.homeRel(relative); }

    /// A real database with free pages that a VACUUM gives back.
    std::int64_t makeDatabase(const QString& relative)
    {
        const QString file = fx.path(relative);
        QDir().mkpath(QFileInfo(file).path());
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
        // Writes 400 rows of 1000 hex characters each, and the index stores every body a second
        // time. Deleting the ids not divisible by 4 leaves 100 rows. With SQLite's default
        // settings the DELETE does not shorten the file, so the size returned below is the one
        // before compaction.
        const char* sql = "CREATE TABLE messages(id INTEGER PRIMARY KEY, body TEXT);"
                          "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)"
                          " INSERT INTO messages(body) SELECT hex(randomblob(500)) FROM n;"
                          "CREATE INDEX by_body ON messages(body);"
                          "DELETE FROM messages WHERE id % 4 != 0;";
        EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        // Closed before the size is read, so no handle from the test is open when an action later
        // works on the file.
        sqlite3_close(db);
        return fx.sizeOf(relative);
    }

    // GoogleTest creates a new test object for each test, so running applications, trash and
    // leftovers set here do not carry over.
    MaintenanceFixture fx;
};

TEST_F(UserDataCleanersTest, MailIsNotTouchedWhileItRuns)
{
    const test::InLanguage polish(AppLanguage::polish);
    // The database has to exist: without a mail folder the action returns an empty result, and the
    // refusal would not be exercised.
    makeDatabase(h(QStringLiteral("Library/Mail/V10/MailData/Envelope Index")));
    fx.applications.running.insert(QStringLiteral("com.apple.mail"));
    try {
        actions().vacuumMailDatabases();
        // Reached only when nothing was thrown; without this line a missing refusal would go
        // unnoticed by the catch block.
        ADD_FAILURE() << "no refusal";
    } catch (const MaintenanceActionError& error) {
        EXPECT_EQ(error.description(),
                  QStringLiteral("Zamknij aplikację Apple Mail przed uruchomieniem optymalizacji bazy."));
    }
    // The refusal has to come before any external command is started, not after a first database
    // was handled.
    EXPECT_TRUE(fx.runner.commandLines().empty());
}

TEST_F(UserDataCleanersTest, WithoutAMailFolderNothingIsCompacted)
{
    // A missing mail folder is not an error: the call returns the default result and does not
    // throw.
    EXPECT_EQ(actions().vacuumMailDatabases(), CleanupResult{});
}

TEST_F(UserDataCleanersTest, CompactsEveryIndexDatabaseWithTheRealSqlite)
{
    std::int64_t before = 0;
    // Two stores with two names each make the four databases expected in the count below.
    for (const char* store : {"V9", "V10"}) {
        for (const char* name : {"Envelope Index", "ExternalUpdates.db"})
            before += makeDatabase(h(QStringLiteral("Library/Mail/%1/MailData/%2")
                                         .arg(QLatin1String(store), QLatin1String(name))));
    }
    // An empty file and a file that is no database carry the right name in a versioned folder, yet
    // neither may be counted or make the whole run fail.
    fx.makeFile(h(QStringLiteral("Library/Mail/V8/MailData/Envelope Index")), 0);
    fx.makeFile(h(QStringLiteral("Library/Mail/V7/MailData/Envelope Index")), 5000); // not a database
    // These two are real databases that would shrink if compacted. One lies in a folder not named
    // V plus a number, the other has a name outside the two handled, so taking either would raise
    // the count above 4.
    makeDatabase(h(QStringLiteral("Library/Mail/Other/MailData/Envelope Index")));
    makeDatabase(h(QStringLiteral("Library/Mail/V10/MailData/Other.db")));

    MaintenanceEnvironment env = fx.environment(true);
    // Only the root changes to the real system; the home is still the fixture's, so the real
    // program works on the test's files alone.
    env.paths = platform::HostPaths(QStringLiteral("/"), fx.home()); // the real /usr/bin/sqlite3
    const CleanupResult result = MaintenanceActions(env).vacuumMailDatabases();
    EXPECT_EQ(result.count, 4);
    std::int64_t after = 0;
    for (const char* store : {"V9", "V10"}) {
        for (const char* name : {"Envelope Index", "ExternalUpdates.db"})
            after += fx.sizeOf(h(QStringLiteral("Library/Mail/%1/MailData/%2")
                                     .arg(QLatin1String(store), QLatin1String(name))));
    }
    // Checked apart from the equality below, which would also hold as 0 = 0 if nothing had been
    // compacted.
    EXPECT_GT(result.freedBytes, 0);
    EXPECT_EQ(result.freedBytes, before - after);
    EXPECT_EQ(fx.sizeOf(h(QStringLiteral("Library/Mail/V7/MailData/Envelope Index"))), 5000);
}

TEST_F(UserDataCleanersTest, EmptyingTheTrashReportsWhatItHeld)
{
    ASSERT_TRUE(fx.trash.moveToTrash(fx.makeFile(QStringLiteral("doc/a.bin"), 1000)));
    ASSERT_TRUE(fx.trash.moveToTrash(fx.makeFile(QStringLiteral("doc/folder/b.bin"), 24)));
    // The blocks of the items, of the trashed folder and of the records.
    const std::int64_t held = MaintenanceFixture::blocksBelow(fx.path(QStringLiteral("data/Trash/files"))) +
                              MaintenanceFixture::blocksBelow(fx.path(QStringLiteral("data/Trash/info")));
    // The contents are 1000 + 24 = 1024 bytes, and whole blocks take more. This shows that the
    // expected value measures disk usage and not file lengths.
    EXPECT_GT(held, 1024);
    EXPECT_EQ(actions().emptyTrash(), held);
    EXPECT_EQ(fx.trash.sizeBytes(), 0);
}

TEST_F(UserDataCleanersTest, EmptyingTheTrashReportsTheBytesThatLeft)
{
    // Two names of one file count it once; a link counts nothing, and its target stays.
    const QString kept = fx.makeFile(QStringLiteral("doc/kept.bin"), 5000);
    const QString linked = fx.makeFile(QStringLiteral("doc/folder/a.bin"), 3000);
    // A hard link gives the same data a second name, so its blocks are released once, when both
    // names are gone.
    ASSERT_EQ(::link(QFile::encodeName(linked).constData(),
                     QFile::encodeName(fx.path(QStringLiteral("doc/folder/b.bin"))).constData()),
              0);
    // The link points out of the folder about to be trashed, so following it during deletion would
    // destroy kept.bin.
    ASSERT_EQ(::symlink(QFile::encodeName(kept).constData(),
                        QFile::encodeName(fx.path(QStringLiteral("doc/folder/to-kept"))).constData()),
              0);
    fx.makeFile(QStringLiteral("doc/folder/.hidden"), 70);
    ASSERT_TRUE(fx.trash.moveToTrash(fx.path(QStringLiteral("doc/folder"))));
    ASSERT_TRUE(fx.trash.moveToTrash(fx.makeFile(QStringLiteral("doc/c.bin"), 11)));
    const QString files = fx.path(QStringLiteral("data/Trash/files"));
    // Both listings must be taken before the trash is emptied, since the expected amount is worked
    // out from them.
    const QStringList before = byteListing(files);
    const QStringList records = byteListing(fx.path(QStringLiteral("data/Trash/info")));

    const std::int64_t freed = actions().emptyTrash();

    EXPECT_EQ(byteListing(files), QStringList());
    // a.bin once for its two names, the link nothing, the folder's own blocks, the records'.
    EXPECT_EQ(freed, test::listedBlocks(before) + test::listedBlocks(records));
    // This sum counts a.bin under both names, unlike the freed amount. 3000 + 3000 + 70 + 11 =
    // 6081 shows that the hidden file was in the trash too and that the 5000 bytes behind the link
    // were not counted.
    EXPECT_EQ(listedFileBytes(before), 3000 + 3000 + 70 + 11);
    EXPECT_TRUE(QFileInfo::exists(kept));
}

TEST_F(UserDataCleanersTest, IncompleteDownloadsUntouchedForAnHourGo)
{
    const auto now = MaintenanceFixture::fixedNow();
    // 59 and 61 minutes lie on either side of the one-hour limit.
    fx.makeFile(h(QStringLiteral("Downloads/running.crdownload")), 100, now - 59min);
    fx.makeFile(h(QStringLiteral("Downloads/stalled.crdownload")), 100, now - 61min);
    // Found although it is nested below Documents and its suffix is in capitals.
    fx.makeFile(h(QStringLiteral("Documents/deep/movie.PART")), 10, now - 2h);
    // A folder stays even when its name matches and it is five hours old; only files are taken.
    fx.makeDir(h(QStringLiteral("Desktop/folder.part")));
    fx.setModified(h(QStringLiteral("Desktop/folder.part")), now - 5h);
    // The search does not enter application bundles, where such a file belongs to the program.
    fx.makeFile(h(QStringLiteral("Downloads/Editor.app/Contents/x.part")), 10, now - 5h);
    fx.makeFile(QStringLiteral("tmp/scratch.tmp"), 5, now - 2h);
    fx.makeFile(QStringLiteral("tmp/fresh.tmp"), 5, now);
    const QString foreign = fx.makeFile(QStringLiteral("tmp/someone-else.tmp"), 8, now - 2h);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(QFile::encodeName(foreign).constData(), 65534, 65534), 0);
    }

    // The moved files count their sizes; the one removed outright the blocks it gave back.
    const std::int64_t removed = fx.blocks(QStringLiteral("tmp/scratch.tmp"));
    const CleanupResult result = actions().cleanIncompleteDownloads();
    // The stalled download gives 100 and the movie 10, both by file size, and scratch.tmp adds its
    // blocks; these three make the count.
    EXPECT_EQ(result, (CleanupResult{100 + 10 + removed, 3}));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Downloads/running.crdownload"))));
    EXPECT_TRUE(fx.has(QStringLiteral("data/Trash/files/stalled.crdownload")));
    EXPECT_TRUE(fx.has(QStringLiteral("data/Trash/files/movie.PART")));
    EXPECT_FALSE(fx.has(QStringLiteral("tmp/scratch.tmp")));
    EXPECT_FALSE(fx.has(QStringLiteral("data/Trash/files/scratch.tmp")));
    EXPECT_TRUE(fx.has(QStringLiteral("tmp/fresh.tmp")));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Desktop/folder.part"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Downloads/Editor.app/Contents/x.part"))));
    if (root) {
        EXPECT_TRUE(fx.has(QStringLiteral("tmp/someone-else.tmp")));
    }
}

TEST_F(UserDataCleanersTest, OldInstallersAndArchivesGoToTheTrash)
{
    const auto now = MaintenanceFixture::fixedNow();
    // 29 and 31 days lie on either side of the limit of 30 passed below.
    fx.makeFile(h(QStringLiteral("Downloads/young.dmg")), 1, now - 29 * 24h);
    fx.makeFile(h(QStringLiteral("Downloads/source.tar.gz")), 200, now - 31 * 24h);
    // Stays because this clean-up looks only at the top level of the folder, unlike the one for
    // incomplete downloads.
    fx.makeFile(h(QStringLiteral("Downloads/sub/old.zip")), 1, now - 90 * 24h);
    fx.makeDir(h(QStringLiteral("Desktop/Installer.pkg/Contents")));
    // Set after the inner folder was made, because adding an entry renews a folder's modification
    // time. The package is then old enough, and stays because it is a folder.
    fx.setModified(h(QStringLiteral("Desktop/Installer.pkg")), now - 90 * 24h);
    fx.makeFile(h(QStringLiteral("Desktop/.hidden.zip")), 1, now - 90 * 24h);
    fx.makeFile(h(QStringLiteral("Desktop/Photos.ZIP")), 30, now - 31 * 24h);
    fx.makeFile(h(QStringLiteral("Desktop/notes.txt")), 1, now - 90 * 24h);

    // source.tar.gz with 200 and Photos.ZIP with 30 make 230. The other files hold one byte each,
    // so taking one by mistake would show in the sum.
    EXPECT_EQ(actions().cleanOldInstallersAndArchives(30), (CleanupResult{230, 2}));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Downloads/young.dmg"))));
    EXPECT_TRUE(fx.has(QStringLiteral("data/Trash/files/source.tar.gz")));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Downloads/sub/old.zip"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Desktop/Installer.pkg"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Desktop/.hidden.zip"))));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Desktop/notes.txt"))));
}

// The installers are the junk scan's rule, this system's packages and bundles included; the
// archives are this clean-up's own.
TEST_F(UserDataCleanersTest, OldInstallersAreTheOneInstallerRule)
{
    const auto old = MaintenanceFixture::fixedNow() - 31 * 24h;
    struct Case
    {
        const char* name;
        bool trashed;
    };
    // Upper and mixed case match as well, and l.deb.part is judged by its last suffix, so it
    // stays.
    const Case cases[] = {
        {"a.dmg", true},  {"b.pkg", true},         {"c.ISO", true},         {"d.xip", true},
        {"e.deb", true},  {"f.rpm", true},         {"g.AppImage", true},    {"h.flatpakref", true},
        {"i.7z", true},   {"j.ipsw", false},       {"k.exe", false},        {"l.deb.part", false},
    };
    int expected = 0;
    for (const Case& c : cases) {
        fx.makeFile(h(QStringLiteral("Downloads/") + QLatin1String(c.name)), 1, old);
        // Nine of the twelve cases are marked as trashed, so the count must be 9.
        expected += c.trashed ? 1 : 0;
    }
    EXPECT_EQ(actions().cleanOldInstallersAndArchives(30).count, expected);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fx.has(h(QStringLiteral("Downloads/") + QLatin1String(c.name))), !c.trashed);
    }
}

TEST_F(UserDataCleanersTest, LeftoversCountTheInspectorsSizes)
{
    AppLeftoverItem present;
    present.path = fx.makeFile(h(QStringLiteral("Library/Application Support/Gone/data.bin")), 10);
    // The leftover is the folder Gone, not the file in it, so the path is cut back to its parent.
    present.path = QFileInfo(present.path).path();
    // Differs on purpose from the 10 bytes on disk: a result of 999 can only come from this field,
    // not from measuring again.
    present.sizeBytes = 999;
    AppLeftoverItem vanished;
    vanished.path = fx.home(QStringLiteral("Library/Application Support/Vanished"));
    // This path was never created, so neither its 5000 bytes nor the item itself may count.
    vanished.sizeBytes = 5000;
    fx.leftovers = {present, vanished};
    EXPECT_EQ(actions().cleanAppLeftovers(), (CleanupResult{999, 1}));
    EXPECT_TRUE(fx.has(QStringLiteral("data/Trash/files/Gone/data.bin")));
    fx.leftovers.clear();
    EXPECT_EQ(actions().cleanAppLeftovers(), CleanupResult{});
}

} // namespace
