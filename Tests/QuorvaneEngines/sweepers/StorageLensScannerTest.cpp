/*
 * Runs the storage scanner on small planted file trees and checks sizes, categories, folder
 * navigation and moves to the Trash. The measuring and listing functions are static and answer at
 * once, while scans, folder loads and deletions finish later. Those tests therefore start an
 * operation, wait until a state flag drops or deleteFinished arrives, and then read the results.
 * The fixture supplies the scanner's environment, so a test can change the volume's answer, refuse
 * the Trash or hold a step back with a semaphore.
 */
#include "OddNamesFixture.h"
#include "SweeperHomeFixture.h"

#include "EventWait.h"

#include <QSemaphore>

#include <gtest/gtest.h>

#include <algorithm>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// Decimal megabyte: expected totals below are multiples of 1,000,000, not of 1,048,576.
constexpr std::int64_t mb = 1000000;

// Keeps the order of the items, so comparisons against a literal list check sorting as well as
// content.
std::vector<QString> namesOf(const std::vector<StorageLensSubitem>& items)
{
    std::vector<QString> names;
    for (const auto& item : items)
        names.push_back(item.name);
    return names;
}

std::vector<QString> idsOf(const std::vector<StorageLensCategory>& categories)
{
    std::vector<QString> ids;
    for (const auto& category : categories)
        ids.push_back(category.id);
    return ids;
}

// Null when the scan produced no row with this id. The result points into the scanner's list, so
// fetch it again after another scan instead of keeping it.
const StorageLensCategory* categoryOf(const StorageLensScanner& scanner, const QString& id)
{
    const auto& all = scanner.categories();
    const auto found = std::find_if(all.begin(), all.end(), [&](const auto& c) { return c.id == id; });
    return found == all.end() ? nullptr : &*found;
}

// ASSERT_TRUE needs a void function and leaves just this helper on a timeout; the calling test
// goes on with whatever the scanner holds.
void scanAndWait(StorageLensScanner& scanner)
{
    scanner.scan();
    ASSERT_TRUE(waitUntil([&] { return !scanner.isScanning(); }));
}

void waitForFolder(StorageLensScanner& scanner)
{
    ASSERT_TRUE(waitUntil([&] { return !scanner.isDrillingDown(); }));
}

// Builds a folder entry by hand so that a test can drill down without scanning first. The path
// doubles as the id, and the size stays 0.
StorageLensSubitem folderItem(const QString& path)
{
    return {path, QFileInfo(path).fileName(), path, path, 0, true, {}};
}

// One-byte files make the sum equal to the number of files counted, which exposes the cap
// directly.
TEST(StorageLensScannerTest, MeasureCountsVisibleFilesUpToItsCap)
{
    SweeperHomeFixture fx;
    for (int i = 0; i < 6000; ++i)
        fx.tree.makeFile(QStringLiteral("many/d%1/f%2").arg(i % 13).arg(i), 1);
    // 6000 files are spread over 13 subfolders, yet the sum is 5001: the walk stops at the first
    // file beyond 5000, and the cap spans subfolders rather than starting anew in each.
    EXPECT_EQ(StorageLensScanner::directorySize(fx.tree.path("many")), 5001);

    fx.tree.makeFile("mixed/seen", 100);
    fx.tree.makeFile("mixed/.hidden", 1000);
    fx.tree.makeFile("mixed/.cache/inside", 1000);
    fx.tree.makeFile("mixed/Tool.app/Contents/MacOS/tool", 5000);
    fx.tree.makeLink("mixed/link", fx.tree.path("many"));
    // Hidden files and everything below hidden folders are left out, while the inside of an app
    // bundle counts with its 5000 bytes. The link adds its own size, the byte length of its target
    // path, and not the size of the folder it leads to.
    EXPECT_EQ(StorageLensScanner::directorySize(fx.tree.path("mixed")),
              100 + 5000 + qint64(fx.tree.path("many").toUtf8().size()));
    // As the starting point, a link, a plain file and a missing path each measure 0; only a real
    // folder is walked.
    EXPECT_EQ(StorageLensScanner::directorySize(fx.tree.path("mixed/link")), 0);
    EXPECT_EQ(StorageLensScanner::directorySize(fx.tree.path("mixed/seen")), 0);
    EXPECT_EQ(StorageLensScanner::directorySize(fx.tree.path("nothing")), 0);
}

// The minimum is inclusive: 10000 bytes stay and 9999 go. A folder is judged by its sum, so dir
// appears with 6000 + 6000 = 12000 although both its files are below the minimum. The link is left
// out even though its target has 50000 bytes.
TEST(StorageLensScannerTest, FolderListingKeepsItemsFromItsMinimum)
{
    SweeperHomeFixture fx;
    fx.tree.makeFile("f/small", 9999);
    fx.tree.makeFile("f/enough", 10000);
    fx.tree.makeFile("f/.hidden", 50000);
    fx.tree.makeFile("f/dir/a", 6000);
    fx.tree.makeFile("f/dir/b", 6000);
    fx.tree.makeFile("big", 50000);
    fx.tree.makeLink("f/linkToBig", fx.tree.path("big"));
    auto items = StorageLensScanner::inspectDirectoryItems(fx.tree.path("f"), 10000);
    // Sorted here by name so that the test doesn't depend on the order in which the listing
    // returns its items.
    std::sort(items.begin(), items.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
    ASSERT_EQ(namesOf(items), (std::vector<QString>{"dir", "enough"}));
    EXPECT_TRUE(items[0].isDirectory);
    EXPECT_EQ(items[0].sizeBytes, 12000);
    EXPECT_EQ(items[0].id, fx.tree.path("f/dir"));
    EXPECT_FALSE(items[1].isDirectory);
    // A file where a folder is expected lists nothing.
    EXPECT_TRUE(StorageLensScanner::inspectDirectoryItems(fx.tree.path("big"), 0).empty());
}

// One tree covers row order, top items, folders shared by two categories and the effect of missing
// disk access, so changing one planted size can shift several expectations.
TEST(StorageLensScannerTest, CategoriesTheirTopItemsAndOverlaps)
{
    SweeperHomeFixture fx;
    for (int i = 1; i <= 7; ++i)
        fx.tree.makeFile(QStringLiteral("home/Downloads/file%1").arg(i), i * mb);
    // One byte below a megabyte: this file is missing from the top items and from the total, which
    // stays exactly 1 + 2 + ... + 7 = 28 MB.
    fx.tree.makeFile("home/Downloads/tooSmall", mb - 1);
    // Equal items: Documents before Desktop.
    fx.tree.makeFile("home/Documents/report", 3 * mb);
    fx.tree.makeFile("home/Desktop/note", 3 * mb);
    // Equal totals: the media row after the documents row.
    fx.tree.makeFile("home/Pictures/photo", 6 * mb);
    // Belongs to both the developer and the AI models category, so its 40 MB appear in each.
    fx.tree.makeFile("home/.cache/huggingface/model", 40 * mb);
    // These two folders together make up the caches row: 2 + 2 = 4 MB.
    fx.tree.makeFile("home/Library/Containers/app/data", 2 * mb);
    fx.tree.makeFile("home/Library/Caches/cache", 2 * mb);
    // A category folder that is a file is passed over.
    fx.tree.makeFile("home/.npm", 5 * mb);
    // Free bytes come first, then the total.
    fx.volumes.answer = platform::VolumeCapacity{std::int64_t(400) * mb, std::int64_t(1000) * mb};

    StorageLensScanner scanner(fx.lensEnvironment());
    scanAndWait(scanner);
    // Rows run from the largest total to the smallest: 40, 40, 28, 6, 6 and 4 MB. Equal totals
    // keep a fixed order, and categories without content have no row.
    EXPECT_EQ(idsOf(scanner.categories()),
              (std::vector<QString>{"developer", "ai_models", "downloads", "documents", "media", "caches"}));
    const auto* downloads = categoryOf(scanner, "downloads");
    ASSERT_NE(downloads, nullptr);
    EXPECT_EQ(downloads->totalBytes, 28 * mb);
    // At most five items are listed, largest first; file2 and file1 still count in the total.
    EXPECT_EQ(namesOf(downloads->topItems),
              (std::vector<QString>{"file7", "file6", "file5", "file4", "file3"}));
    EXPECT_EQ(namesOf(categoryOf(scanner, "documents")->topItems), (std::vector<QString>{"report", "note"}));
    EXPECT_EQ(categoryOf(scanner, "developer")->totalBytes, 40 * mb);
    EXPECT_EQ(categoryOf(scanner, "ai_models")->totalBytes, 40 * mb);
    EXPECT_EQ(categoryOf(scanner, "caches")->totalBytes, 4 * mb);
    // A plain sum of the rows, 124 MB, in which the model folder shared by two categories is
    // counted twice.
    EXPECT_EQ(scanner.totalUserBytes(), (40 + 40 + 28 + 6 + 6 + 4) * mb);
    EXPECT_EQ(scanner.volumeTotalBytes(), 1000 * mb);
    EXPECT_EQ(scanner.volumeFreeBytes(), 400 * mb);

    // Without full disk access one of the two 2 MB folders drops out of the caches row. An absent
    // volume answer must reset both capacities to 0 instead of leaving those of the previous scan.
    fx.fullDiskAccess = false;
    fx.volumes.answer.reset();
    scanAndWait(scanner);
    EXPECT_EQ(categoryOf(scanner, "caches")->totalBytes, 2 * mb);
    EXPECT_EQ(scanner.volumeTotalBytes(), 0);
    EXPECT_EQ(scanner.volumeFreeBytes(), 0);
}

// Breadcrumbs change as soon as a navigation call returns, while the items of a folder arrive
// later; hence the waits before items are read.
TEST(StorageLensScannerTest, DrillDownAndGoingBack)
{
    SweeperHomeFixture fx;
    fx.tree.makeFile("home/Downloads/a/b/c/file", 20000);
    fx.tree.makeFile("home/Downloads/a/other", 30000);
    StorageLensScanner scanner(fx.lensEnvironment());
    const auto a = folderItem(fx.home("Downloads/a"));
    const auto b = folderItem(fx.home("Downloads/a/b"));
    const auto c = folderItem(fx.home("Downloads/a/b/c"));

    // Drilling into something that is not a directory is ignored and leaves the path empty.
    auto file = folderItem(fx.home("Downloads/a/other"));
    file.isDirectory = false;
    scanner.drillDown(file);
    EXPECT_TRUE(scanner.navigationBreadcrumbs().empty());

    for (const auto& folder : {a, b, c}) {
        scanner.drillDown(folder);
        waitForFolder(scanner);
    }
    ASSERT_EQ(scanner.navigationBreadcrumbs().size(), 3u);
    EXPECT_EQ(namesOf(scanner.currentFolderItems()), std::vector<QString>{"file"});

    // A breadcrumb that isn't on the current path changes nothing and starts no load.
    scanner.navigateBack(StorageLensBreadcrumb{fx.home("elsewhere"), "elsewhere", fx.home("elsewhere"), {}});
    EXPECT_EQ(scanner.navigationBreadcrumbs().size(), 3u);
    EXPECT_FALSE(scanner.isDrillingDown());

    // Returning to the first of three breadcrumbs cuts the path to one entry at once and then
    // lists that folder again.
    scanner.navigateBack(scanner.navigationBreadcrumbs().front());
    EXPECT_EQ(scanner.navigationBreadcrumbs().size(), 1u);
    waitForFolder(scanner);
    // Largest first: other has 30000 bytes and b has 20000 through its nested file, which gives
    // the total of 50000.
    EXPECT_EQ(namesOf(scanner.currentFolderItems()), (std::vector<QString>{"other", "b"}));
    EXPECT_EQ(scanner.currentFolderTotalBytes(), 50000);

    // No breadcrumb means leaving folder navigation altogether; path and items are cleared without
    // a load, so no wait is needed.
    scanner.navigateBack(std::nullopt);
    EXPECT_TRUE(scanner.navigationBreadcrumbs().empty());
    EXPECT_TRUE(scanner.currentFolderItems().empty());
}

// Holds the listing of one folder back until another has been opened, then lets it finish and
// checks that its late result is neither shown nor announced.
TEST(StorageLensScannerTest, AnOvertakenLoadIsDropped)
{
    SweeperHomeFixture fx;
    fx.tree.makeFile("home/slow/item", 20000);
    fx.tree.makeFile("home/fast/item2", 30000);
    QSemaphore gate;
    auto env = fx.lensEnvironment();
    const QString slow = fx.home("slow");
    // The gate starts with no permits, so listing the slow folder blocks its worker while other
    // folders pass straight through.
    env.listFolder = [&gate, slow](const platform::NativePath& folder, std::int64_t minimum) {
        if (folder == platform::NativePath::fromText(slow))
            gate.acquire();
        return StorageLensScanner::inspectDirectoryItems(folder, minimum);
    };
    StorageLensScanner scanner(env);
    // Declared after the scanner and therefore destroyed before it: the blocked listing is let go
    // even when the test ends early, and the scanner's destruction can't be left facing a closed
    // gate.
    struct Release
    {
        QSemaphore& gate;
        ~Release() { gate.release(); }
    } release{gate};

    scanner.drillDown(folderItem(slow));
    scanner.navigateBack(std::nullopt);
    scanner.drillDown(folderItem(fx.home("fast")));
    waitForFolder(scanner);
    EXPECT_EQ(namesOf(scanner.currentFolderItems()), std::vector<QString>{"item2"});
    int loads = 0;
    // Connected after the fast folder has loaded, so the counter sees nothing but a signal from
    // the overtaken load.
    QObject::connect(&scanner, &StorageLensScanner::folderLoaded, [&] { ++loads; });
    gate.release();
    // There is no event to wait for when a result is dropped, so the test allows 200 ms for a
    // wrong one to show up.
    spinFor(std::chrono::milliseconds(200));
    EXPECT_EQ(namesOf(scanner.currentFolderItems()), std::vector<QString>{"item2"});
    EXPECT_EQ(loads, 0);
}

// Goes through a refused move, a successful one and one made during a scan. Each has different
// effects on the path, the listing and the categories.
TEST(StorageLensScannerTest, MovingToTheTrash)
{
    SweeperHomeFixture fx;
    fx.tree.makeFile("home/Downloads/keep", 3 * mb);
    fx.tree.makeFile("home/Downloads/dir/big", 2 * mb);
    fx.tree.makeFile("home/Downloads/dir/small", 20000);
    StorageLensScanner scanner(fx.lensEnvironment());
    // Empty means no answer yet. It has to be reset before the next deletion, or the wait would
    // return at once with the previous answer.
    std::optional<bool> moved;
    QObject::connect(&scanner, &StorageLensScanner::deleteFinished, [&](bool ok) { moved = ok; });
    const auto waitForMove = [&] { ASSERT_TRUE(waitUntil([&] { return moved.has_value(); })); };

    scanner.drillDown(folderItem(fx.home("Downloads/dir")));
    waitForFolder(scanner);
    ASSERT_EQ(scanner.currentFolderItems().size(), 2u);
    // The 2 MB file is first because items are sorted by size. A copy is taken since the
    // successful move below empties the list it came from.
    const auto big = scanner.currentFolderItems().front();

    // Refused: nothing changes.
    fx.trash.refuseAll = true;
    scanner.deleteItem(big);
    waitForMove();
    EXPECT_FALSE(*moved);
    EXPECT_EQ(scanner.currentFolderItems().size(), 2u);
    EXPECT_EQ(scanner.currentFolderTotalBytes(), 2 * mb + 20000);
    EXPECT_EQ(fx.poofs, 0);
    EXPECT_FALSE(scanner.isScanning());

    // Moved: the path empties and every category is measured again; the item is in the Trash.
    fx.trash.refuseAll = false;
    moved.reset();
    scanner.deleteItem(big);
    waitForMove();
    EXPECT_TRUE(*moved);
    EXPECT_EQ(fx.poofs, 1);
    EXPECT_TRUE(scanner.navigationBreadcrumbs().empty());
    EXPECT_TRUE(scanner.currentFolderItems().empty());
    // The successful move started this scan itself; its result must be in before the Trash row can
    // be read.
    ASSERT_TRUE(waitUntil([&] { return !scanner.isScanning(); }));
    const auto* trash = categoryOf(scanner, "trash");
    ASSERT_NE(trash, nullptr);
    EXPECT_EQ(namesOf(trash->topItems), std::vector<QString>{"big"});

    // During a scan the item just leaves the listing, and the total never goes below 0.
    QSemaphore gate;
    // Frees the scan on an early exit, before the scanner declared above is destroyed. Ten permits
    // leave a reserve beyond a single waiting query.
    struct Release
    {
        QSemaphore& gate;
        ~Release() { gate.release(10); }
    } release{gate};
    // Makes the volume query wait, which keeps the scan running while the folder is opened and the
    // item deleted.
    fx.volumes.gate = &gate;
    scanner.scan();
    scanner.drillDown(folderItem(fx.home("Downloads/dir")));
    waitForFolder(scanner);
    ASSERT_EQ(scanner.currentFolderItems().size(), 1u);
    auto small = scanner.currentFolderItems().front();
    // Claims far more than the listed 20000 bytes: 20000 - 10,000,000 would be negative, so the
    // total has to stop at 0.
    small.sizeBytes = 10 * mb;
    moved.reset();
    scanner.deleteItem(small);
    waitForMove();
    EXPECT_TRUE(*moved);
    EXPECT_TRUE(scanner.currentFolderItems().empty());
    EXPECT_EQ(scanner.currentFolderTotalBytes(), 0);
    // Unlike the move outside a scan, this one keeps the open folder on the path.
    EXPECT_EQ(scanner.navigationBreadcrumbs().size(), 1u);
    gate.release();
    ASSERT_TRUE(waitUntil([&] { return !scanner.isScanning(); }));
    // The fixture outlives the local semaphore, so its pointer must be cleared before the test
    // ends.
    fx.volumes.gate = nullptr;
}

} // namespace

// Deletes files with unusual names one by one and checks the folder after each, so that a move
// hitting a neighbour with a similar name would be noticed.
TEST(StorageLensScannerTest, OddNamesAreListedAndMovedToTheTrashByTheirBytes)
{
    SweeperHomeFixture fx;
    const QString folder = fx.tree.makeDir("home/Downloads/old");
    // Ending the content with the name ties each size to the name's byte length, which the size
    // check below uses.
    OddNames::plant(folder, [](const QByteArray& name) { return QByteArray(20000, 'x') + name; });
    StorageLensScanner scanner(fx.lensEnvironment());
    std::optional<bool> moved;
    QObject::connect(&scanner, &StorageLensScanner::deleteFinished, [&](bool ok) { moved = ok; });
    scanner.drillDown(folderItem(folder));
    waitForFolder(scanner);

    for (const OddNames::Name& odd : OddNames::all()) {
        SCOPED_TRACE(odd.name.toHex().toStdString());
        // A copy, because item points into it and the scanner clears its own list during the move.
        const auto items = scanner.currentFolderItems();
        // Matched by native path, not by display name: fromUtf8 replaces invalid bytes, so
        // different names can look the same as text.
        const auto item = std::find_if(items.begin(), items.end(), [&](const StorageLensSubitem& i) {
            return i.location() == platform::NativePath(OddNames::pathIn(folder, odd.name));
        });
        ASSERT_NE(item, items.end());
        EXPECT_EQ(item->name, QString::fromUtf8(odd.name));
        EXPECT_EQ(item->sizeBytes, 20000 + odd.name.size());
        const auto before = OddNames::listing(folder);
        moved.reset();
        scanner.deleteItem(*item);
        ASSERT_TRUE(waitUntil([&] { return moved.has_value(); }));
        EXPECT_TRUE(*moved);
        // Exactly this one name must be gone and the others unchanged.
        EXPECT_EQ(OddNames::listing(folder), OddNames::without(before, odd.name));
        // A successful move empties the path and starts a scan. Both must be settled and the
        // folder opened again before the next name, since a deletion during a scan behaves
        // differently.
        ASSERT_TRUE(waitUntil([&] { return !scanner.isScanning(); }));
        scanner.drillDown(folderItem(folder));
        waitForFolder(scanner);
    }
}
