/*
 * Runs junk deletion on real files in a fixture folder and checks what left its place, what
 * arrived in the Trash and what the result reports. A test creates files, builds items by hand or
 * takes them from a scan, passes them to deleteItems, then looks at the disk again. Freed bytes
 * are compared with disk blocks, not with the sizes written in the items, so blocks are mostly
 * measured before the call, while the files are still at their paths. Paths put into refusingTrash
 * make the move to the Trash fail, which leads to the rules for direct removal. The later tests
 * cover stopping, links and mounts.
 */
#include "CleanupFixture.h"

#include "cleanup/JunkRemoval.h"

#include "ByteListing.h"
#include "PrivateMountNamespace.h"

#include <QDir>
#include <QFile>

#include <algorithm>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace zelvix;
using zelvix::test::CleanupFixture;

namespace {

// Two kinds of path are in use: makeFile, has and blocks take one relative to the fixture's root,
// while items, their ids and the refused set hold full paths. Each test gets its own fx, as
// GoogleTest builds a new object for every test.
class JunkDeletionTest : public ::testing::Test
{
protected:
    // Gives a path below the home folder in the root-relative form that makeFile, has and blocks
    // expect; fx.home gives the full one.
    QString h(const QString& relative) const { return fx.homeRel(relative); }
    DiskScanItem item(const QString& relative, std::int64_t size) const
    {
        // Builds an item without a scan, so the path need not exist and the size is only a claim;
        // the freed figure must not be taken from it.
        return DiskScanItem::atPath(fx.home(relative), size);
    }
    QString info(const QString& name) const
    {
        // A record that cannot be opened gives an empty string, so a contains() check on it fails
        // just as it does for a wrong record.
        QFile file(fx.path(QStringLiteral("data/Trash/info/") + name + QStringLiteral(".trashinfo")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    /// The SHA-256 of `size` zero bytes, as the fixture's files hold.
    static QString zeros(int size)
    {
        // File lines of byteListing end in this hex digest, so a test can write the whole expected
        // line from a path and a size.
        return QString::fromLatin1(QCryptographicHash::hash(QByteArray(size, '\0'), QCryptographicHash::Sha256).toHex());
    }

    /// The Trash items of a real scan of the fixture, as the screen would hand them over.
    std::vector<DiskScanItem> trashItems()
    {
        // A missing category and an empty one both give an empty list. Callers that take front()
        // therefore put files in the Trash first.
        const auto categories = fx.scanAll();
        const auto trash = categories.find(9);
        return trash != categories.end() && trash->second ? trash->second->items : std::vector<DiskScanItem>{};
    }

    CleanupFixture fx;
};

} // namespace

TEST_F(JunkDeletionTest, ItemsGoToTheTrashWithTheirRecords)
{
    fx.makeFile(h(QStringLiteral("Downloads/setup.dmg")), 400);
    fx.makeFile(h(QStringLiteral("Library/Caches/app/blob")), 600);
    // What moved, counted as a removal counts: the blocks of the files and of the folder.
    const std::int64_t dmg = fx.blocks(h(QStringLiteral("Downloads/setup.dmg")));
    // Measured before the call, because afterwards neither the file nor the folder is at this
    // path. The folder's own blocks count beside those of the blob inside it.
    const std::int64_t app = fx.blocks(h(QStringLiteral("Library/Caches/app/blob"))) + fx.blocks(h(QStringLiteral("Library/Caches/app")));
    std::vector<std::pair<int, std::int64_t>> progress;
    const DiskScanDeleteResult result = fx.scanner().deleteItems(
        {item(QStringLiteral("Downloads/setup.dmg"), 400), item(QStringLiteral("Library/Caches/app"), 600),
         item(QStringLiteral("Downloads/gone.zip"), 50)},
        {}, [&](int handled, std::int64_t freed) { progress.emplace_back(handled, freed); });
    EXPECT_EQ(result.freedBytes, dmg + app);
    // gone.zip was never created, so it is the one failure.
    EXPECT_EQ(result.failedCount, 1);
    EXPECT_EQ(result.deletedIDs, (QSet<QString>{fx.home(QStringLiteral("Downloads/setup.dmg")),
                                                fx.home(QStringLiteral("Library/Caches/app"))}));
    // Progress is reported after every item, the failed one included: the third call raises the
    // handled count to 3 while the freed total stays at dmg + app.
    EXPECT_EQ(progress, (std::vector<std::pair<int, std::int64_t>>{{1, dmg}, {2, dmg + app}, {3, dmg + app}}));
    EXPECT_TRUE(fx.has(QStringLiteral("data/Trash/files/setup.dmg")));
    // The folder moves as one piece, so the blob is still inside it.
    EXPECT_TRUE(fx.has(QStringLiteral("data/Trash/files/app/blob")));
    EXPECT_TRUE(info(QStringLiteral("setup.dmg")).contains(QStringLiteral("Path=") + fx.home(QStringLiteral("Downloads/setup.dmg"))));
    EXPECT_EQ(fx.scanner().deleteItems({}).deletedIDs.size(), 0);
}

TEST_F(JunkDeletionTest, ARefusedMoveRemovesOnlyCachePlacesBelowTheHome)
{
    struct Case
    {
        const char* relative;
        bool removed;
    };
    // The removable cases lie below a cache, log, derived data or container place. A download is
    // refused even though it was selected, and ".Trashbin" shows that a name merely beginning like
    // a Trash gives no right to removal.
    const Case cases[] = {
        {"Library/Caches/app", true},
        {"Library/Logs/tool", true},
        {".cache/pip", true},
        {"Library/Developer/Xcode/DerivedData/Proj", true},
        {"Library/Containers/x/Data", true},
        {"Downloads/movie.mkv", false},
        // The place itself is no place below it.
        {"Library/Caches", false},
        {".cache", false},
        {"Documents/.Trashbin", false},
    };
    for (const Case& c : cases) {
        const QString relative = QString::fromLatin1(c.relative);
        // Each case path becomes a folder holding one small file, even movie.mkv, so the blocks to
        // expect are those of the file plus the folder.
        fx.makeFile(h(relative + QStringLiteral("/data")), 10);
        // With the move refused, the outcome depends only on whether the path may be removed
        // directly.
        fx.refusingTrash.refused.insert(fx.home(relative));
        const std::int64_t blocks = fx.blocks(h(relative + QStringLiteral("/data"))) + fx.blocks(h(relative));
        const DiskScanDeleteResult result = fx.scanner().deleteItems({item(relative, 10)});
        EXPECT_EQ(result.failedCount, c.removed ? 0 : 1) << c.relative;
        // Removed directly, the blocks still left the disk and count.
        EXPECT_EQ(result.freedBytes, c.removed ? blocks : 0) << c.relative;
        EXPECT_EQ(fx.has(h(relative)), !c.removed) << c.relative;
        // The inner file must not have been sent to the Trash on its own in place of the refused
        // folder.
        EXPECT_FALSE(fx.has(QStringLiteral("data/Trash/files/data"))) << c.relative;
    }
    // A cache place outside the home folder is never removed directly.
    fx.makeFile(QStringLiteral("elsewhere/Library/Caches/app/data"), 10);
    // Same tail as the first case, which was removed; only the location outside the home folder
    // differs, so a check on the tail alone would fail here.
    fx.refusingTrash.refused.insert(fx.path(QStringLiteral("elsewhere/Library/Caches/app")));
    const DiskScanDeleteResult outside =
        fx.scanner().deleteItems({DiskScanItem::atPath(fx.path(QStringLiteral("elsewhere/Library/Caches/app")), 10)});
    EXPECT_EQ(outside.failedCount, 1);
    EXPECT_TRUE(fx.has(QStringLiteral("elsewhere/Library/Caches/app/data")));
}

TEST_F(JunkDeletionTest, RepeatedAndNestedItemsAreActedOnOnce)
{
    fx.makeFile(h(QStringLiteral(".cache/pip/wheel")), 300);
    fx.makeFile(h(QStringLiteral(".cache/other")), 700);
    fx.makeFile(h(QStringLiteral("Library/Caches/pip/x")), 50);
    // Every file and folder is added once. Counting .cache/pip both by itself and again as part of
    // .cache would make the result larger than this sum.
    std::int64_t blocks = 0;
    for (const char* entry : {".cache/pip/wheel", ".cache/other", ".cache/pip", ".cache", "Library/Caches/pip/x", "Library/Caches/pip"})
        blocks += fx.blocks(h(QString::fromLatin1(entry)));
    // The nested folder comes before its parent and one item is listed twice, so handling the
    // items one by one as they come would move pip out first and then fail on the repeat.
    const DiskScanDeleteResult result = fx.scanner().deleteItems({
        item(QStringLiteral(".cache/pip"), 300),
        item(QStringLiteral("Library/Caches/pip"), 50),
        item(QStringLiteral(".cache"), 1000),
        item(QStringLiteral("Library/Caches/pip"), 50),
    });
    EXPECT_EQ(result.failedCount, 0);
    EXPECT_EQ(result.freedBytes, blocks);
    // The nested item is reported as deleted too, although it went with its parent; four items
    // give three ids because one was repeated.
    EXPECT_EQ(result.deletedIDs, (QSet<QString>{fx.home(QStringLiteral(".cache/pip")), fx.home(QStringLiteral(".cache")),
                                                fx.home(QStringLiteral("Library/Caches/pip"))}));
    // pip is still inside .cache in the Trash, which shows that the parent moved whole.
    EXPECT_TRUE(fx.has(QStringLiteral("data/Trash/files/.cache/pip/wheel")));
}

TEST_F(JunkDeletionTest, ATrashItemEmptiesOnlyItsOwnTrash)
{
    fx.makeFile(QStringLiteral("data/Trash/files/mine.bin"), 100);
    fx.makeFile(QStringLiteral("data/Trash/info/mine.bin.trashinfo"), 40);
    const QString usb = fx.makeVolume(QStringLiteral("USB"), 2000);
    const DiskScanner scanner = fx.scanner();
    const std::vector<DiskScanItem> trashes = trashItems();
    ASSERT_EQ(trashes.size(), 2u);
    // The path must belong to one of the two scanned Trashes, since the iterator found is
    // dereferenced directly; the size check above comes first for that reason.
    const auto on = [&](const QString& path) {
        return *std::find_if(trashes.begin(), trashes.end(), [&](const DiskScanItem& i) { return i.path() == path; });
    };

    // The volume's Trash folder carries the effective user id in its name, so the path is built at
    // run time.
    const std::int64_t old = fx.blocks(QStringLiteral("vol/USB/.Trash-") + QString::number(::geteuid()) + QStringLiteral("/files/old.bin"));
    DiskScanDeleteResult result = scanner.deleteItems({on(usb)});
    EXPECT_EQ(result.failedCount, 0);
    EXPECT_EQ(result.freedBytes, old);
    EXPECT_FALSE(fx.has(QStringLiteral("vol/USB/.Trash-") + QString::number(::geteuid()) + QStringLiteral("/files/old.bin")));
    EXPECT_TRUE(fx.has(QStringLiteral("data/Trash/files/mine.bin")));

    // A folder merely marked as a Trash is no Trash of ours: nothing happens to it.
    fx.makeFile(h(QStringLiteral("Documents/.Trash/keep")), 5);
    DiskScanItem marked = DiskScanItem::atPath(fx.home(QStringLiteral("Documents/.Trash")), 5, {}, true);
    // Real scan entries are re-pointed at the marked folder, so the item looks complete and only a
    // check of the folder itself can refuse it.
    marked.trashEntries = on(fx.path(QStringLiteral("data/Trash"))).trashEntries;
    for (platform::TrashEntry& entry : marked.trashEntries)
        entry.folder.path = marked.path();
    result = scanner.deleteItems({marked});
    EXPECT_EQ(result.failedCount, 1);
    EXPECT_TRUE(fx.has(h(QStringLiteral("Documents/.Trash/keep"))));

    // The Finder's figure alone lists nothing: nothing is removed, and nothing reported.
    DiskScanItem finder = DiskScanItem::atPath(fx.path(QStringLiteral("data/Trash")), 100, {}, true);
    // Only the id changes; the path is still that of the real Trash, yet without entries the
    // deletion has nothing it may remove and counts as failed.
    finder.id = QStringLiteral("FinderTrash");
    result = scanner.deleteItems({finder});
    EXPECT_EQ(result.failedCount, 1);
    EXPECT_EQ(result.freedBytes, 0);
    EXPECT_TRUE(fx.has(QStringLiteral("data/Trash/files/mine.bin")));

    // Now the item carries the scanned entries, so the file and its record both go, and the result
    // names the item by its id, not by its path.
    finder.trashEntries = on(fx.path(QStringLiteral("data/Trash"))).trashEntries;
    result = scanner.deleteItems({finder});
    EXPECT_EQ(result.deletedIDs, QSet<QString>{QStringLiteral("FinderTrash")});
    EXPECT_FALSE(fx.has(QStringLiteral("data/Trash/files/mine.bin")));
    EXPECT_FALSE(fx.has(QStringLiteral("data/Trash/info/mine.bin.trashinfo")));
}

TEST_F(JunkDeletionTest, ARunEmptiesTheTrashOfWhatItHeldAtScanTimeBeforeMovingItsItemsIn)
{
    // A Trash the user filled before, and items of the same run bound for it.
    fx.makeFile(QStringLiteral("data/Trash/files/old report.pdf"), 3000);
    fx.makeFile(QStringLiteral("data/Trash/info/old report.pdf.trashinfo"), 60);
    fx.makeFile(QStringLiteral("data/Trash/files/old folder/a"), 700);
    fx.makeFile(QStringLiteral("data/Trash/files/old folder/b"), 300);
    fx.makeFile(QStringLiteral("data/Trash/info/old folder.trashinfo"), 60);
    fx.makeFile(h(QStringLiteral("Downloads/setup.dmg")), 400);
    fx.makeFile(h(QStringLiteral("Desktop/Recording.mov")), 900);
    // Fixes what the Trash held at this moment; anything that arrives later is not among its
    // entries.
    const DiskScanItem trash = trashItems().front();
    const auto blocks = [&](std::initializer_list<const char*> entries) {
        std::int64_t total = 0;
        for (const char* entry : entries)
            total += fx.blocks(QString::fromUtf8(entry));
        return total;
    };
    // 3000 + 700 + 300 bytes: the item's size leaves out the two 60-byte records, while the freed
    // figure below includes their blocks.
    EXPECT_EQ(trash.sizeBytes, 4000);
    // What the run gives back or moves: the blocks of the Trash's items, the folder's own
    // and the records' too, and of the two moved files.
    const std::int64_t freed = blocks({"data/Trash/files/old report.pdf", "data/Trash/files/old folder/a",
                                       "data/Trash/files/old folder/b", "data/Trash/files/old folder",
                                       "data/Trash/info/old report.pdf.trashinfo", "data/Trash/info/old folder.trashinfo",
                                       "home/Downloads/setup.dmg", "home/Desktop/Recording.mov"});

    // Trashed by the user after the scan: not proposed, so it stays.
    fx.makeFile(QStringLiteral("data/Trash/files/new.txt"), 11);
    fx.makeFile(QStringLiteral("data/Trash/info/new.txt.trashinfo"), 60);
    // Taken after new.txt was added, so its wrongful removal would show up among the lines gone.
    const QStringList before = test::byteListing(fx.root());

    // The Trash comes last in category order, as the model hands the selection over.
    const DiskScanDeleteResult result = fx.scanner().deleteItems(
        {item(QStringLiteral("Downloads/setup.dmg"), 400), item(QStringLiteral("Desktop/Recording.mov"), 900), trash});
    EXPECT_EQ(result.failedCount, 0);

    // What left its place is exactly what was proposed, and the figure is its bytes.
    const QStringList after = test::byteListing(fx.root());
    // Gives the lines of the first listing that the second lacks; with the arguments swapped,
    // further down, it gives what was added.
    const QStringList gone = test::linesGone(before, after);
    const QStringList expectedGone = {
        QStringLiteral("d data/Trash/files/old folder"),
        QStringLiteral("f data/Trash/files/old folder/a 700 ") + zeros(700),
        QStringLiteral("f data/Trash/files/old folder/b 300 ") + zeros(300),
        QStringLiteral("f data/Trash/files/old report.pdf 3000 ") + zeros(3000),
        QStringLiteral("f data/Trash/info/old folder.trashinfo 60 ") + zeros(60),
        QStringLiteral("f data/Trash/info/old report.pdf.trashinfo 60 ") + zeros(60),
        QStringLiteral("f home/Desktop/Recording.mov 900 ") + zeros(900),
        QStringLiteral("f home/Downloads/setup.dmg 400 ") + zeros(400),
    };
    // An exact match, so it also proves that new.txt and its record stayed.
    EXPECT_EQ(gone, expectedGone);
    EXPECT_EQ(result.freedBytes, freed);
    // The run's own items stay listed in the Trash, with their records.
    const QStringList came = test::linesGone(after, before);
    EXPECT_TRUE(came.contains(QStringLiteral("f data/Trash/files/setup.dmg 400 ") + zeros(400)));
    EXPECT_TRUE(came.contains(QStringLiteral("f data/Trash/files/Recording.mov 900 ") + zeros(900)));
    EXPECT_TRUE(info(QStringLiteral("setup.dmg")).contains(QStringLiteral("Path=") + fx.home(QStringLiteral("Downloads/setup.dmg"))));
    EXPECT_TRUE(info(QStringLiteral("Recording.mov")).contains(QStringLiteral("Path=")));
    // Two moved files and their two records; a fifth line would mean the run left something else
    // behind.
    EXPECT_EQ(came.size(), 4);
}

TEST_F(JunkDeletionTest, AnItemChangedInTheTrashSinceTheScanStays)
{
    fx.makeFile(QStringLiteral("data/Trash/files/draft.txt"), 100);
    fx.makeFile(QStringLiteral("data/Trash/info/draft.txt.trashinfo"), 60);
    fx.makeFile(QStringLiteral("data/Trash/files/photo.jpg"), 200);
    fx.makeFile(QStringLiteral("data/Trash/info/photo.jpg.trashinfo"), 60);
    // Scanned while draft.txt had 100 bytes; the file written next under the same name has 5000
    // and no longer matches its entry.
    const DiskScanItem trash = trashItems().front();
    // Restored and trashed again under the same name: another file now.
    fx.makeFile(QStringLiteral("data/Trash/files/draft.txt"), 5000);
    // Only the photo and its record are expected to go, so the draft's blocks are left out;
    // measured now because both will be gone after the call.
    const std::int64_t photo =
        fx.blocks(QStringLiteral("data/Trash/files/photo.jpg")) + fx.blocks(QStringLiteral("data/Trash/info/photo.jpg.trashinfo"));

    const DiskScanDeleteResult result = fx.scanner().deleteItems({trash});
    // The whole Trash is one item, so one changed entry makes it a single failure, though the
    // photo was removed and its blocks count.
    EXPECT_EQ(result.failedCount, 1);
    EXPECT_EQ(result.freedBytes, photo) << "the photo's blocks and its record's";
    // The id is withheld unless the whole item went, so a caller can't take the Trash for emptied
    // while the draft is in it.
    EXPECT_TRUE(result.deletedIDs.isEmpty());
    EXPECT_TRUE(fx.has(QStringLiteral("data/Trash/files/draft.txt")));
    // The record stays with the changed file, which would otherwise lose the path it came from.
    EXPECT_TRUE(fx.has(QStringLiteral("data/Trash/info/draft.txt.trashinfo")));
    EXPECT_FALSE(fx.has(QStringLiteral("data/Trash/files/photo.jpg")));
    EXPECT_FALSE(fx.has(QStringLiteral("data/Trash/info/photo.jpg.trashinfo")));
}

TEST_F(JunkDeletionTest, AStopAfterTwoOfFiveLeavesThreeUncounted)
{
    std::vector<DiskScanItem> items;
    for (int i = 0; i < 5; ++i) {
        fx.makeFile(h(QStringLiteral("Downloads/f%1.dmg").arg(i)), 10);
        items.push_back(item(QStringLiteral("Downloads/f%1.dmg").arg(i), 10));
    }
    int asked = 0;
    std::vector<int> progress;
    // The stop question is put before each item: the first two answers are no, the third is yes as
    // 3 > 2, so f0 and f1 move and f2 to f4 are not touched.
    const DiskScanDeleteResult result = fx.scanner().deleteItems(
        items, [&] { return ++asked > 2; }, [&](int handled, std::int64_t) { progress.push_back(handled); });
    EXPECT_EQ(result.deletedIDs.size(), 2);
    // Items not reached are neither deleted nor failed.
    EXPECT_EQ(result.failedCount, 0);
    // f0 and f1 are gone from their places, so f2, which has the same size, stands in for both.
    EXPECT_EQ(result.freedBytes, fx.blocks(h(QStringLiteral("Downloads/f2.dmg"))) * 2);
    EXPECT_EQ(progress, (std::vector<int>{1, 2}));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Downloads/f2.dmg"))));
}

TEST_F(JunkDeletionTest, AFolderSwappedForALinkAfterTheScanCountsOnlyTheLink)
{
    fx.makeFile(h(QStringLiteral("Downloads/big/data")), 5000);
    // Describes the folder as it was before the swap; its 5000 bytes are out of date by the time
    // of the deletion.
    const DiskScanItem scanned = item(QStringLiteral("Downloads/big"), 5000);
    QDir(fx.home(QStringLiteral("Downloads/big"))).removeRecursively();
    fx.makeFile(QStringLiteral("outside/data"), 5000);
    fx.makeLink(h(QStringLiteral("Downloads/big")), fx.path(QStringLiteral("outside")));

    const DiskScanDeleteResult result = fx.scanner().deleteItems({scanned});
    EXPECT_EQ(result.failedCount, 0);
    // Neither the stated 5000 bytes nor the file behind the link may be counted, since that data
    // stays on the disk.
    EXPECT_EQ(result.freedBytes, 0);
    EXPECT_TRUE(fx.has(QStringLiteral("outside/data")));
    EXPECT_FALSE(fx.has(h(QStringLiteral("Downloads/big"))));
}

TEST_F(JunkDeletionTest, NothingIsFollowedThroughALink)
{
    fx.makeFile(QStringLiteral("outside/keep/data"), 10);
    fx.makeDir(h(QStringLiteral("Library/Caches")));
    fx.makeLink(h(QStringLiteral("Library/Caches/link")), fx.path(QStringLiteral("outside/keep")));
    // The move is refused, so the link, being below a cache place, is removed directly; a removal
    // that followed it would empty the folder outside.
    fx.refusingTrash.refused.insert(fx.home(QStringLiteral("Library/Caches/link")));
    fx.scanner().deleteItems({item(QStringLiteral("Library/Caches/link"), 10)});
    EXPECT_TRUE(fx.has(QStringLiteral("outside/keep/data")));
    EXPECT_FALSE(fx.has(h(QStringLiteral("Library/Caches/link"))));
    // The path has a .cache part but lies outside the home folder, so it does not qualify.
    EXPECT_FALSE(JunkRemoval::isDirectRemovalPlace(fx.cleanupEnvironment(), fx.path(QStringLiteral("x/.cache/y"))));
}

// One run: a file linked into two listed folders counts once, and a folder holding a bind
// mount (not at a cache place, so never removed directly) moves up to the mount, said as
// left at a mount rather than failed; the mounted folder stays byte for byte.
TEST_F(JunkDeletionTest, ARunCountsAFileOnceAndMovesAFolderHoldingAMountUpToIt)
{
    // When this returns false the rest is skipped in this process, so no mount is made.
    if (!zelvix::test::inPrivateMountNamespace())
        return;
    fx.makeFile(h(QStringLiteral("Documents/thesis.odt")), 4096);
    fx.makeFile(h(QStringLiteral("Downloads/a/shared.bin")), 1000);
    fx.makeDir(h(QStringLiteral("Downloads/b")));
    // A hard link gives one file two names, one in each listed folder, so its blocks are freed
    // once at most.
    ASSERT_EQ(::link(QFile::encodeName(fx.home(QStringLiteral("Downloads/a/shared.bin"))).constData(),
                     QFile::encodeName(fx.home(QStringLiteral("Downloads/b/shared.bin"))).constData()),
              0);
    fx.makeFile(h(QStringLiteral("Downloads/project/keep.txt")), 70);
    fx.makeDir(h(QStringLiteral("Downloads/project/docs")));
    const auto mount = zelvix::test::ScopedMount::bind(fx.home(QStringLiteral("Documents")),
                                                       fx.home(QStringLiteral("Downloads/project/docs")));
    ASSERT_TRUE(mount.isMounted());
    // Taken before the run and compared again at the end, to show that the folder behind the mount
    // was not changed.
    const QStringList documents = zelvix::test::inodeListing(fx.home(QStringLiteral("Documents")));
    std::int64_t blocks = 0;
    // shared.bin is counted through folder a only. The project folder and its docs are left out
    // because they stay in place.
    for (const char* entry : {"Downloads/a/shared.bin", "Downloads/a", "Downloads/b", "Downloads/project/keep.txt"})
        blocks += fx.blocks(h(QString::fromLatin1(entry)));

    const DiskScanDeleteResult result = fx.scanner().deleteItems({item(QStringLiteral("Downloads/a"), 1000),
                                                                  item(QStringLiteral("Downloads/b"), 1000),
                                                                  item(QStringLiteral("Downloads/project"), 70)});
    EXPECT_EQ(result.freedBytes, blocks);
    EXPECT_EQ(result.failedCount, 0);
    // The project is counted here and not as failed, and its id is missing from the deleted ones
    // although keep.txt did move.
    EXPECT_EQ(result.leftAtMountsCount, 1);
    EXPECT_EQ(result.deletedIDs,
              (QSet<QString>{fx.home(QStringLiteral("Downloads/a")), fx.home(QStringLiteral("Downloads/b"))}));
    // The project could not move as a whole, so its file lies directly in the Trash, without the
    // folder around it.
    EXPECT_TRUE(fx.has(QStringLiteral("data/Trash/files/keep.txt")));
    EXPECT_EQ(zelvix::test::inodeListing(fx.home(QStringLiteral("Documents"))), documents);
    const QStringList left = zelvix::test::byteListing(fx.home(QStringLiteral("Downloads/project")));
    // Only the mount point and the document seen through it remain, so everything outside the
    // mount has left the project.
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left[0], QStringLiteral("d docs"));
    EXPECT_TRUE(left[1].startsWith(QStringLiteral("f docs/thesis.odt 4096 "))) << left[1].toStdString();
}
