/*
 * Scans and cleans messenger caches in a temporary home folder and compares the disk before and
 * after. scanMessengers() returns records that carry the cache folders, the entries listed in them
 * and their total; cleanSelectedCaches() works from those records, so a change made between the
 * two calls affects what may still go. Tests that need no threshold build their input with
 * record() instead of a scan. Amounts come in two measures: file lengths for what a scan reports,
 * allocated blocks for what a clean reports as freed.
 */
#include "MediaSweepersFixture.h"

#include "ByteListing.h"
#include "FileRemover.h"
#include "InLanguage.h"
#include "OddNamesFixture.h"

#include <gtest/gtest.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// Relative to the home folder, so the same text serves makeHomeFile(), inHome() and fx.home().
const QString discordCache = QStringLiteral("Library/Application Support/discord/Cache");

class MessengersCacheSweeperTest : public ::testing::Test
{
protected:
    MediaSweepersFixture fx;

    QString makeHomeFile(const QString& relative, std::int64_t size) const
    {
        return fx.tree.makeFile("home/" + relative, size);
    }
    bool inHome(const QString& relative) const { return fx.tree.has("home/" + relative); }
    /// One selected record over the given folders, listing what they hold now.
    MessengerAppCache record(const QStringList& folders) const
    {
        // Skips the scan, so small folders work too and the threshold plays no part. Entries are
        // listed at the moment of the call: files have to exist before it, and those made later
        // are not in the record. The selection flag is left at its default, which the clean tests
        // rely on to be on.
        MessengerAppCache app;
        app.id = QStringLiteral("test");
        app.cacheURLs = folders;
        for (const QString& folder : folders) {
            const auto listed = fx.messengers().listCleanable(folder);
            app.items.insert(app.items.end(), listed.begin(), listed.end());
        }
        return app;
    }
};

// An application is listed only when its total is strictly above 500,000 bytes, so Discord with
// exactly that much is missing. Telegram has 300,000 + 200,001 = 500,001 bytes and Slack the same,
// and the tie is settled by the order of the application table.
TEST_F(MessengersCacheSweeperTest, ScanListsAppsAboveTheThresholdLargestFirstInTableOrder)
{
    const InLanguage polish(AppLanguage::polish);
    EXPECT_TRUE(fx.messengers().scanMessengers().empty());

    // Telegram: one account's media through a group container, a fixed cache folder; an
    // entry not named "account-" and a container without the marker add nothing.
    const QString group = "Library/Group Containers/6N38VWS5BX.ru.keepcoder.Telegram";
    makeHomeFile(group + "/account-1234/postbox/media/photo", 300000);
    // The entries that must be ignored hold 9,000,000 bytes each, so counting even one of them
    // would change the total or the order beyond doubt.
    makeHomeFile(group + "/other-1/postbox/media/photo", 9000000);
    makeHomeFile("Library/Group Containers/group.other.app/account-1/postbox/media/x", 9000000);
    makeHomeFile("Library/Caches/ru.keepcoder.Telegram/thumb", 200001);
    // Discord: exactly the threshold.
    makeHomeFile(discordCache + "/blob", 500000);
    // Slack: hidden items count, as the clean takes them; together 500,001 bytes, a tie with Telegram.
    makeHomeFile("Library/Caches/com.tinyspeck.slackmacgap/a", 400000);
    // Slack's sum is 400,000 + 99,000 + 900 + 101 = 500,001. Leaving out either hidden item would
    // drop it to the threshold or below, and Slack would vanish from the result.
    makeHomeFile("Library/Application Support/Slack/Cache/b", 99000);
    makeHomeFile("Library/Application Support/Slack/Cache/.hidden", 900);
    makeHomeFile("Library/Application Support/Slack/Cache/.git/big", 101);
    // WhatsApp: a plain file where a cache folder should be is no cache the clean empties:
    // it takes nothing from it, so nothing is listed.
    makeHomeFile("Library/Application Support/WhatsApp/Cache", 700000);
    // Signal: its folder is a link out of the home folder, so it is absent.
    fx.tree.makeFile("elsewhere/Cache/blob", 9000000);
    // The link stands one level above the cache folder, so checking only the last folder of the
    // path would not notice it.
    fx.tree.makeLink("home/Library/Application Support/Signal", fx.tree.path("elsewhere"));
    // Element: the cache folder itself is a link.
    fx.tree.makeLink("home/Library/Application Support/Element/Cache", fx.tree.path("elsewhere/Cache"));

    const auto apps = fx.messengers().scanMessengers();
    ASSERT_EQ(apps.size(), 2u);
    EXPECT_EQ(apps[0].id, "telegram");
    EXPECT_EQ(apps[0].totalBytes, 500001);
    EXPECT_EQ(apps[0].cacheURLs, QStringList({fx.home(group + "/account-1234/postbox/media"),
                                              fx.home("Library/Caches/ru.keepcoder.Telegram")}));
    EXPECT_EQ(apps[0].appName, "Telegram");
    EXPECT_EQ(apps[0].icon, "paperplane.fill");
    EXPECT_EQ(apps[0].description, "Pobrane filmy, zdjęcia, miniatury i naklejki z czatów i kanałów");
    EXPECT_TRUE(apps[0].isSelected);
    EXPECT_EQ(apps[1].id, "slack");
    EXPECT_EQ(apps[1].totalBytes, 500001);
    // Folders come in the order of the application's own list, not in the order the files were
    // made above.
    EXPECT_EQ(apps[1].cacheURLs, QStringList({fx.home("Library/Application Support/Slack/Cache"),
                                              fx.home("Library/Caches/com.tinyspeck.slackmacgap")}));
    // Each figure is exactly what a clean of the record takes.
    for (const MessengerAppCache& app : apps)
        EXPECT_EQ(app.totalBytes, platform::RemovalCandidate::measuredTotal(app.items)) << app.id.toStdString();
}

TEST_F(MessengersCacheSweeperTest, ZoomsOwnFolderIsNamedAfterItsWebDomain)
{
    makeHomeFile("Library/Application Support/zoom.us/data/session.tmp", 600000);
    const auto apps = fx.messengers().scanMessengers();
    ASSERT_EQ(apps.size(), 1u);
    EXPECT_EQ(apps[0].cacheURLs, QStringList{fx.home("Library/Application Support/zoom.us/data")});
}

// The rule looks at the name alone, so no files are needed. Upper and lower case count the same
// ("X.DB", "a.SQLITE-shm"), and a database's journal files are kept with it. "x.dbx" shows that
// the extension has to match as a whole: merely beginning with ".db" spares nothing.
TEST_F(MessengersCacheSweeperTest, SpareRuleKeepsStoresSettingsAndSignInFiles)
{
    struct Case
    {
        const char* name;
        bool spared;
    };
    const Case cases[] = {
        {"x.db", true},         {"X.DB", true},          {"Cache.db-wal", true}, {"a.SQLITE-shm", true},
        {"x.db-journal", true}, {"store.sqlite3", true}, {"Cookies", true},      {"Preferences", true},
        {"auth_token", true},   {"a.json", true},        {"b.plist", true},      {"UserDatabase", true},
        {"x.dbx", false},       {"blob_1", false},       {"Code Cache", false},  {"data_0", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessengersCacheSweeper::isSpared(QString::fromUtf8(c.name)), c.spared) << c.name;
}

// In a plain cache folder the spare rule is applied to the direct entries only. The eight spared
// names at the top stay, while "sub" goes as one piece with everything in it.
TEST_F(MessengersCacheSweeperTest, CleanEmptiesCacheFoldersAndCountsOnlyWhatWent)
{
    const QStringList spared = {"x.db",        "Cache.db-wal", "a.SQLITE-shm", "Cookies",
                                "Preferences", "auth_token",   "a.json",       "b.plist"};
    for (const QString& name : spared)
        makeHomeFile(discordCache + "/" + name, 1000);
    makeHomeFile(discordCache + "/x.dbx", 100);
    makeHomeFile(discordCache + "/blob_1", 200);
    makeHomeFile(discordCache + "/.tmp", 50);
    makeHomeFile(discordCache + "/sub/x", 1000);
    makeHomeFile(discordCache + "/sub/.h", 5);
    // This name would be spared at the top of the cache folder; inside "sub" it goes with its
    // parent, and its 7 bytes are part of the sum checked below.
    makeHomeFile(discordCache + "/sub/keep.db", 7);
    // A name that is not UTF-8 goes by its own bytes.
    {
        // The path is put together as bytes and opened with the system call, because a QString
        // cannot carry these two bytes through unchanged.
        const QByteArray raw = QFile::encodeName(fx.home(discordCache)) + "/\xff\xfe.bin";
        const int fd = ::open(raw.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        // Sets the length without writing data, so the file's 30 bytes say nothing about the
        // blocks it occupies. This is one reason the freed amount is compared in blocks and the
        // lengths are summed separately.
        ASSERT_EQ(::ftruncate(fd, 30), 0);
        ::close(fd);
    }
    // A cache folder that became a file since the scan is passed over.
    const QString becameFile = makeHomeFile("Library/Caches/com.hnc.Discord", 4000);
    // An unselected record is left alone.
    const QString otherCache = makeHomeFile("Library/Application Support/Slack/Cache/blob", 300);
    // The record does list its file, so the flag cleared below is the only thing that keeps the
    // clean from taking it.
    MessengerAppCache unselected = record({fx.home("Library/Application Support/Slack/Cache")});
    unselected.isSelected = false;

    const auto sweeper = fx.messengers();
    EXPECT_EQ(sweeper.cleanSelectedCaches({}).cleanedCount, 0);
    EXPECT_EQ(sweeper.cleanSelectedCaches({unselected}).freedBytes, 0);
    const QStringList before = byteListing(fx.tree.path("home"));
    const auto outcome =
        sweeper.cleanSelectedCaches({record({fx.home(discordCache), becameFile}), unselected});
    const QStringList gone = linesGone(before, byteListing(fx.tree.path("home")));

    // The five are "x.dbx", "blob_1", ".tmp", "sub" and the file with the raw name: a folder
    // counts once, however much it holds.
    EXPECT_EQ(outcome.cleanedCount, 5);
    // What left the disk, as blocks: the folder removed directly counts its hidden file too.
    EXPECT_EQ(outcome.freedBytes, listedBlocks(gone));
    EXPECT_EQ(listedFileBytes(gone), 100 + 200 + 50 + 1000 + 5 + 7 + 30);
    for (const QString& name : spared)
        EXPECT_TRUE(inHome(discordCache + "/" + name)) << name.toStdString();
    EXPECT_FALSE(inHome(discordCache + "/x.dbx"));
    EXPECT_FALSE(inHome(discordCache + "/sub"));
    EXPECT_TRUE(QFileInfo(becameFile).isFile());
    EXPECT_TRUE(QFileInfo::exists(otherCache));
    EXPECT_TRUE(fx.trashed().isEmpty());
}

TEST_F(MessengersCacheSweeperTest, FailedDirectRemovalFallsBackToTheTrash)
{
    makeHomeFile(discordCache + "/blob_1", 200);
    MessengersCacheSweeper::Environment env;
    env.paths = fx.paths();
    env.trash = &fx.trash;
    // An empty result means that nothing was removed. The file is still there, so the clean has to
    // move it to the trash and count it from that move.
    env.removeListed = [](const platform::RemovalCandidate&, const QString&) {
        return platform::RemovalResult{};
    };
    // Measured before the clean, since the file is no longer at this path afterwards.
    const std::int64_t blob = blocksOf(QFile::encodeName(fx.home(discordCache + "/blob_1")));
    const auto outcome = MessengersCacheSweeper(env).cleanSelectedCaches({record({fx.home(discordCache)})});
    EXPECT_EQ(outcome.cleanedCount, 1);
    EXPECT_EQ(outcome.freedBytes, blob) << "what moved, as blocks";
    EXPECT_EQ(fx.trashed(), QStringList{"blob_1"});

    // Entries that vanish before their removal count nothing.
    makeHomeFile(discordCache + "/blob_2", 300);
    // Really removes the entry but reports failure, as if something else had deleted it first. The
    // trash then finds nothing to move either, and an entry that neither way took must add nothing
    // to the count or the freed amount.
    env.removeListed = [](const platform::RemovalCandidate& item, const QString& anchor) {
        platform::FileRemover::removeIfUnchanged(item, anchor);
        return platform::RemovalResult{};
    };
    const auto vanished = MessengersCacheSweeper(env).cleanSelectedCaches({record({fx.home(discordCache)})});
    EXPECT_EQ(vanished.cleanedCount, 0);
    EXPECT_EQ(vanished.freedBytes, 0);
}

// Two forms of the same escape: a parent of the cache folder is a link, and the cache folder
// itself is a link. Both lead to the same file outside the home folder, which has to survive
// either way.
TEST_F(MessengersCacheSweeperTest, CacheFolderLinkingOutsideStaysUntouched)
{
    const QString outside = fx.tree.makeFile("elsewhere/Cache/blob", 2000);
    fx.tree.makeLink("home/Library/Application Support/discord", fx.tree.path("elsewhere"));
    fx.tree.makeLink("home/Library/Caches/com.hnc.Discord", fx.tree.path("elsewhere/Cache"));
    const auto outcome = fx.messengers().cleanSelectedCaches(
        {record({fx.home(discordCache), fx.home("Library/Caches/com.hnc.Discord")})});
    EXPECT_EQ(outcome.cleanedCount, 0);
    EXPECT_TRUE(QFileInfo::exists(outside));
}

// In an application's own data folder the rule goes down level by level. "Message" holds a
// database, so the folder stays and only its thumbnail goes; "Stickers" holds nothing spared and
// goes whole. That makes two entries with 100 + 200 = 300 bytes of files, and they go to the trash
// because the folder is more than a cache.
TEST_F(MessengersCacheSweeperTest, OwnDataFoldersKeepMessageStoresAndSendTheRestToTheTrash)
{
    const QString viber = "Library/Application Support/ViberPC/Data";
    makeHomeFile(viber + "/Message/msg.db", 4000);
    makeHomeFile(viber + "/Message/thumb.jpg", 100);
    makeHomeFile(viber + "/Stickers/s1.png", 200);
    makeHomeFile(viber + "/settings.json", 10);

    const QStringList before = byteListing(fx.tree.path("home"));
    const auto outcome = fx.messengers().cleanSelectedCaches({record({fx.home(viber)})});
    const QStringList gone = linesGone(before, byteListing(fx.tree.path("home")));

    EXPECT_TRUE(inHome(viber + "/Message/msg.db"));
    EXPECT_TRUE(inHome(viber + "/settings.json"));
    EXPECT_FALSE(inHome(viber + "/Message/thumb.jpg"));
    EXPECT_FALSE(inHome(viber + "/Stickers"));
    EXPECT_EQ(outcome.cleanedCount, 2);
    EXPECT_EQ(outcome.freedBytes, listedBlocks(gone)) << "what moved, as blocks";
    EXPECT_EQ(listedFileBytes(gone), 300);
    // Sorted first, so the comparison does not depend on the order in which the entries reached
    // the trash.
    QStringList trashed = fx.trashed();
    trashed.sort();
    EXPECT_EQ(trashed, QStringList({"Stickers", "thumb.jpg"}));
}

// A listed entry may go only while it is still what the scan saw. Both applications pass the
// threshold, Discord with 400,000 + 150,000 + 30,000 = 580,000 bytes and Viber with 600,000; then
// all the listed entries but "Code Cache" are changed before the clean.
TEST_F(MessengersCacheSweeperTest, CleanRemovesExactlyWhatTheScanListed)
{
    const QString viber = "Library/Application Support/ViberPC/Data";
    makeHomeFile(discordCache + "/blob_1", 400000);
    makeHomeFile(discordCache + "/Code Cache/js/a", 150000);
    makeHomeFile(discordCache + "/GPUCache/data_0", 30000);
    makeHomeFile(discordCache + "/x.db", 1000);
    makeHomeFile(viber + "/Stickers/s1.png", 600000);
    makeHomeFile(viber + "/Message/msg.db", 4000);
    // The listed folders carry an old date, so any entry made in them since shows.
    const auto old = std::chrono::system_clock::now() - std::chrono::hours(24 * 30);
    // Adding a file updates the folder's modification time. With a date 30 days back the change is
    // certain to show, even when scan and addition fall within the same tick of the clock.
    for (const QString& folder : {discordCache + "/GPUCache", viber + "/Stickers"})
        fx.tree.setModified("home/" + folder, old);
    const auto apps = fx.messengers().scanMessengers();
    ASSERT_EQ(apps.size(), 2u);
    const QStringList before = byteListing(fx.home());

    // Since the scan: a new entry beside the listed ones, a file made in a listed folder, a
    // listed file rewritten, a new file in the own data folder.
    const QStringList added = {makeHomeFile(discordCache + "/blob_new", 7000),
                               makeHomeFile(discordCache + "/GPUCache/data_1", 800),
                               makeHomeFile(viber + "/Stickers/s2.png", 900)};
    {
        // Appending keeps the name and the file itself but changes its size from 400,000 to
        // 400,004 bytes, which no longer matches the record.
        QFile rewritten(fx.home(discordCache + "/blob_1"));
        ASSERT_TRUE(rewritten.open(QIODevice::Append));
        rewritten.write("more");
    }
    // A second listing, so that the test's own changes are not mistaken for the work of the clean;
    // the first one is kept to show that what went was the same as at the time of the scan.
    const QStringList afterAdding = byteListing(fx.home());

    const auto outcome = fx.messengers().cleanSelectedCaches(apps);

    const QStringList gone = linesGone(afterAdding, byteListing(fx.home()));
    const QString listed = discordCache + "/Code Cache";
    // One entry was removed but three lines are gone: the folder "Code Cache", its subfolder "js"
    // and the file in that.
    ASSERT_EQ(gone.size(), 3) << gone.join('\n').toStdString();
    EXPECT_EQ(gone.mid(0, 2), QStringList({"d " + listed, "d " + listed + "/js"}));
    EXPECT_TRUE(gone[2].startsWith("f " + listed + "/js/a 150000 ")) << gone[2].toStdString();
    EXPECT_TRUE(before.contains(gone[2]));
    for (const QString& path : added)
        EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
    EXPECT_TRUE(inHome(discordCache + "/blob_1"));
    // One new file in a listed folder keeps the whole folder: "data_0" was listed and is
    // unchanged, yet it stays along with "data_1".
    EXPECT_TRUE(inHome(discordCache + "/GPUCache/data_0"));
    EXPECT_TRUE(inHome(viber + "/Stickers/s1.png"));
    EXPECT_EQ(outcome.freedBytes, listedBlocks(gone));
    EXPECT_EQ(outcome.cleanedCount, 1);
    // A changed entry is left where it is. Refusal because of a change must not lead to the trash,
    // unlike the failed removal tested above.
    EXPECT_TRUE(fx.trashed().isEmpty());
}


// File names are bytes on disk and need not be valid text. If the clean turned a name into text
// and back, it could miss the listed file or hit a different one whose name is the converted form;
// the sibling planted after the scan is there to catch that.
TEST_F(MessengersCacheSweeperTest, OddNamesGoByTheirBytesAndNothingPlantedBesideThemGoes)
{
    const QByteArray cache = QFile::encodeName(fx.home(discordCache));
    // The byte 0xFF never occurs in UTF-8. The capital X after it is not a hex digit, so it ends
    // the escape and belongs to the name.
    const QByteArray odd = "doc\xffX.txt";
    const QByteArray sibling = OddNames::lossySibling(odd);
    makeHomeFile(discordCache + "/blob", 600000);
    makeHomeFile(discordCache + "/.hidden/part", 4000);
    makeHomeFile(discordCache + "/x.db", 9000);
    OddNames::writeFile(cache, odd, "odd contents\n");
    // A leading dash would read as options if the name were ever handed to a command; here it has
    // to be treated as a plain file name.
    OddNames::writeFile(cache, "-rf.txt", "dash contents\n");
    // Outside the cache folders: the same names, never proposed.
    const QByteArray documents = QFile::encodeName(fx.tree.makeDir("home/Documents"));
    for (const QByteArray& name : {odd, sibling, QByteArray("-rf.txt")})
        OddNames::writeFile(documents, name, "user's own " + name.toHex() + '\n');
    const auto apps = fx.messengers().scanMessengers();
    ASSERT_EQ(apps.size(), 1u);
    // "x.db" is missing because it is spared. The odd name goes through listedName() so that it
    // matches the way the listing writes such names.
    const QStringList proposed = {discordCache + "/blob", discordCache + "/.hidden",
                                  listedName(QFile::encodeName(discordCache) + '/' + odd),
                                  discordCache + "/-rf.txt"};

    // Since the scan: the sibling the odd name's text form would land on, and a new entry.
    OddNames::writeFile(cache, sibling, "sibling made later\n");
    makeHomeFile(discordCache + "/blob_new", 7000);
    const QStringList before = byteListing(fx.home());

    const auto outcome = fx.messengers().cleanSelectedCaches(apps);

    const QStringList after = byteListing(fx.home());
    const QStringList gone = linesGone(before, after);
    EXPECT_EQ(gone, linesAt(before, proposed)) << gone.join('\n').toStdString();
    // The reverse comparison: the clean may not have created, renamed or altered anything in the
    // home folder either.
    EXPECT_TRUE(linesGone(after, before).isEmpty());
    EXPECT_EQ(outcome.freedBytes, listedBlocks(gone));
    // The lengths of the files that went equal the total the scan promised, while the freed amount
    // above is in blocks; the two need not be the same number.
    EXPECT_EQ(listedFileBytes(gone), apps[0].totalBytes);
    EXPECT_EQ(outcome.cleanedCount, 4);
    // Checks the contents as well as the presence, so a sibling replaced by another file of the
    // same name would not pass.
    EXPECT_EQ(OddNames::contentsOf(OddNames::pathIn(cache, sibling)), "sibling made later\n");
}

} // namespace
