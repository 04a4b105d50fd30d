/*
 * Runs DiskScanner::deleteItems on planted files and compares its result with what is left on the
 * disk. Each test builds items with hand-set sizes, deletes them and checks the freed bytes,
 * failures and deleted IDs against the fixture's folders. Items normally move to the fixture's
 * Trash. Paths entered in refusingTrash are refused there, which brings up the second route,
 * direct removal, allowed only below certain cache places in the home folder. Items marked as a
 * Trash are emptied instead of moved.
 */
#include "CleanupFixture.h"

#include "JunkRemoval.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace zelvix;
using zelvix::test::CleanupFixture;

namespace {

class JunkDeletionTest : public ::testing::Test
{
protected:
    QString h(const QString& relative) const { return fx.homeRel(relative); }
    // The size is what the caller claims and is not measured here, so a test must keep it in step
    // with the files it plants if the freed total is to make sense.
    DiskScanItem item(const QString& relative, std::int64_t size) const
    {
        return DiskScanItem::atPath(fx.home(relative), size);
    }
    // Reads the record kept beside a trashed file. A record that is missing or cannot be opened
    // gives an empty string, which then fails the caller's check for the Path entry.
    QString info(const QString& name) const
    {
        QFile file(fx.path(QStringLiteral("data/Trash/info/") + name + QStringLiteral(".trashinfo")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    CleanupFixture fx;
};

} // namespace

TEST_F(JunkDeletionTest, ItemsGoToTheTrashWithTheirRecords)
{
    fx.makeFile(h(QStringLiteral("Downloads/setup.dmg")), 400);
    fx.makeFile(h(QStringLiteral("Library/Caches/app/blob")), 600);
    std::vector<std::pair<int, std::int64_t>> progress;
    // gone.zip is never created, so the third item must fail without disturbing the two before it.
    const DiskScanDeleteResult result = fx.scanner().deleteItems(
        {item(QStringLiteral("Downloads/setup.dmg"), 400), item(QStringLiteral("Library/Caches/app"), 600),
         item(QStringLiteral("Downloads/gone.zip"), 50)},
        {}, [&](int handled, std::int64_t freed) { progress.emplace_back(handled, freed); });
    EXPECT_EQ(result.freedBytes, 1000);
    EXPECT_EQ(result.failedCount, 1);
    EXPECT_EQ(result.deletedIDs, (QSet<QString>{fx.home(QStringLiteral("Downloads/setup.dmg")),
                                                fx.home(QStringLiteral("Library/Caches/app"))}));
    // Each pair holds the items handled and the bytes freed so far. The failed third item still
    // raises the first number to 3, while the second stays at 400 + 600 = 1000.
    EXPECT_EQ(progress, (std::vector<std::pair<int, std::int64_t>>{{1, 400}, {2, 1000}, {3, 1000}}));
    EXPECT_TRUE(fx.has(QStringLiteral("data/Trash/files/setup.dmg")));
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
    // The flag tells whether a folder that the Trash refuses is removed directly. Where it is
    // false, the folder must stay and count as one failure.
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
        fx.makeFile(h(relative + QStringLiteral("/data")), 10);
        // Refusals are kept by full path and pile up over the loop, so each case adds its own
        // before deleting. Without the entry the folder would simply go to the Trash and the
        // fallback would not be tested.
        fx.refusingTrash.refused.insert(fx.home(relative));
        const DiskScanDeleteResult result = fx.scanner().deleteItems({item(relative, 10)});
        EXPECT_EQ(result.failedCount, c.removed ? 0 : 1) << c.relative;
        EXPECT_EQ(fx.has(h(relative)), !c.removed) << c.relative;
        EXPECT_FALSE(fx.has(QStringLiteral("data/Trash/files/data"))) << c.relative;
    }
    // A cache place outside the home folder is never removed directly.
    fx.makeFile(QStringLiteral("elsewhere/Library/Caches/app/data"), 10);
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
    // The child .cache/pip comes before its parent .cache, and Library/Caches/pip is listed twice,
    // so the outcome must not depend on a parent being listed first.
    const DiskScanDeleteResult result = fx.scanner().deleteItems({
        item(QStringLiteral(".cache/pip"), 300),
        item(QStringLiteral("Library/Caches/pip"), 50),
        item(QStringLiteral(".cache"), 1000),
        item(QStringLiteral("Library/Caches/pip"), 50),
    });
    EXPECT_EQ(result.failedCount, 0);
    // 1000 for .cache plus 50 for Library/Caches/pip. The 300 of .cache/pip already lies within
    // the 1000, and the repeated 50 is not added again.
    EXPECT_EQ(result.freedBytes, 1050);
    // The nested item is reported as deleted too, because it left together with its parent.
    EXPECT_EQ(result.deletedIDs, (QSet<QString>{fx.home(QStringLiteral(".cache/pip")), fx.home(QStringLiteral(".cache")),
                                                fx.home(QStringLiteral("Library/Caches/pip"))}));
    // Finding pip still inside .cache shows that the parent moved in one piece.
    EXPECT_TRUE(fx.has(QStringLiteral("data/Trash/files/.cache/pip/wheel")));
}

TEST_F(JunkDeletionTest, ATrashItemEmptiesOnlyItsOwnTrash)
{
    fx.makeFile(QStringLiteral("data/Trash/files/mine.bin"), 100);
    fx.makeFile(QStringLiteral("data/Trash/info/mine.bin.trashinfo"), 40);
    const QString usb = fx.makeVolume(QStringLiteral("USB"), 2000);
    const DiskScanner scanner = fx.scanner();

    DiskScanDeleteResult result = scanner.deleteItems({DiskScanItem::atPath(usb, 2000, QStringLiteral("Kosz dysku USB"), true)});
    EXPECT_EQ(result.failedCount, 0);
    EXPECT_EQ(result.freedBytes, 2000);
    // A volume keeps a separate Trash for each user, named after the user ID, so the path has to
    // be built at run time.
    EXPECT_FALSE(fx.has(QStringLiteral("vol/USB/.Trash-") + QString::number(::geteuid()) + QStringLiteral("/files/old.bin")));
    EXPECT_TRUE(fx.has(QStringLiteral("data/Trash/files/mine.bin")));

    // A folder merely marked as a Trash is no Trash of ours: nothing happens to it.
    fx.makeFile(h(QStringLiteral("Documents/.Trash/keep")), 5);
    result = scanner.deleteItems({DiskScanItem::atPath(fx.home(QStringLiteral("Documents/.Trash")), 5, {}, true)});
    EXPECT_EQ(result.failedCount, 1);
    EXPECT_TRUE(fx.has(h(QStringLiteral("Documents/.Trash/keep"))));

    DiskScanItem finder = DiskScanItem::atPath(fx.path(QStringLiteral("data/Trash")), 100, {}, true);
    // The ID is set apart from the path here, and the result must hand back this ID and not the
    // folder's path.
    finder.id = QStringLiteral("FinderTrash");
    result = scanner.deleteItems({finder});
    EXPECT_EQ(result.deletedIDs, QSet<QString>{QStringLiteral("FinderTrash")});
    EXPECT_FALSE(fx.has(QStringLiteral("data/Trash/files/mine.bin")));
    // Emptying clears the records along with the files, so no record is left for a file that is
    // gone.
    EXPECT_FALSE(fx.has(QStringLiteral("data/Trash/info/mine.bin.trashinfo")));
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
    // The stop question is asked before each item. It answers no on calls one and two and yes on
    // the third, so f0 and f1 go and f2 is the first to stay. Items not reached are neither
    // failures nor progress steps.
    const DiskScanDeleteResult result = fx.scanner().deleteItems(
        items, [&] { return ++asked > 2; }, [&](int handled, std::int64_t) { progress.push_back(handled); });
    EXPECT_EQ(result.deletedIDs.size(), 2);
    EXPECT_EQ(result.failedCount, 0);
    EXPECT_EQ(result.freedBytes, 20);
    EXPECT_EQ(progress, (std::vector<int>{1, 2}));
    EXPECT_TRUE(fx.has(h(QStringLiteral("Downloads/f2.dmg"))));
}

TEST_F(JunkDeletionTest, NothingIsFollowedThroughALink)
{
    fx.makeFile(QStringLiteral("outside/keep/data"), 10);
    fx.makeDir(h(QStringLiteral("Library/Caches")));
    fx.makeLink(h(QStringLiteral("Library/Caches/link")), fx.path(QStringLiteral("outside/keep")));
    // Refusing the link forces direct removal, the route on which following it would delete the
    // contents of outside/keep. Only the link itself may go.
    fx.refusingTrash.refused.insert(fx.home(QStringLiteral("Library/Caches/link")));
    fx.scanner().deleteItems({item(QStringLiteral("Library/Caches/link"), 10)});
    EXPECT_TRUE(fx.has(QStringLiteral("outside/keep/data")));
    EXPECT_FALSE(fx.has(h(QStringLiteral("Library/Caches/link"))));
    // A .cache folder in the path is not enough: the place must lie below the home folder, and x
    // is beside it.
    EXPECT_FALSE(JunkRemoval::isDirectRemovalPlace(fx.cleanupEnvironment(), fx.path(QStringLiteral("x/.cache/y"))));
}
