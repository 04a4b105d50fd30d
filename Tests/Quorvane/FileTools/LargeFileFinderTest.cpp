/*
 * Runs the large-file finder over a temporary home tree and checks which files it lists, in what
 * order, and what progress it reports. Without a chosen folder it walks six standard folders and
 * reports after each; with one, it reports by the number of items met. Results come back largest
 * first, with ties settled by folder order and then by path, and are cut at 250. The last tests
 * need no tree: they check the progress formula, the count of what was trashed, and the age filter
 * against a fixed time.
 */
#include "LargeFileFinder.h"
#include "DuplicateTestSupport.h"
#include "PrivateMountNamespace.h"

#include <QDir>

using namespace zelvix;
using namespace zelvix::test;
using namespace std::chrono;

namespace {

class LargeFileFinderTest : public ::testing::Test
{
protected:
    // Progress is cleared first, so after each call the list holds the reports of that scan alone.
    std::vector<LargeFile> scan(std::int64_t minSize, const std::optional<QString>& folder = std::nullopt)
    {
        progress.clear();
        return LargeFileFinder(tree.hostPaths()).scan(minSize, folder, [this](double p) {
            progress.push_back(p);
        });
    }
    // The order of the results is kept, so comparing ids checks the sorting as well as the
    // contents.
    static QStringList ids(const std::vector<LargeFile>& files)
    {
        QStringList out;
        for (const LargeFile& file : files)
            out.append(file.id);
        return out;
    }

    DuplicateTree tree;
    std::vector<double> progress;
};

TEST_F(LargeFileFinderTest, ListsFilesAtTheThresholdButNothingHiddenPackagedOrLinked)
{
    // The threshold is inclusive: 1000 bytes is listed and 999 is not. The upper-case extension
    // must still count as video.
    const QString equal = tree.sparse("Downloads/equal.MP4", 1000);
    tree.sparse("Downloads/less.bin", 999);
    const QString bare = tree.sparse("Documents/deep/er/noextension", 5000);
    tree.sparse("Downloads/.hidden.iso", 9000);
    tree.sparse("Downloads/.cache/inside.iso", 9000);
    tree.sparse("Desktop/Editor.app/Contents/MacOS/Editor", 9000);
    // This folder is not among those walked, so the file could be listed only by following one of
    // the two links.
    const QString outside = tree.sparse("elsewhere/big.iso", 9000);
    tree.symlink("Downloads/link.iso", outside);
    tree.symlink("Downloads/linked-folder", tree.path("elsewhere"));

    const auto files = scan(1000);

    EXPECT_EQ(ids(files), (QStringList{bare, equal}));
    EXPECT_EQ(files[1].category, FileCategory::video);
    EXPECT_EQ(files[0].category, FileCategory::other);
    EXPECT_EQ(files[0].sizeBytes, 5000);
    EXPECT_TRUE(files[0].accessDate && files[0].modifiedDate);
    // Sixths, whatever folders are missing (Movies and Music are).
    EXPECT_EQ(progress, (std::vector<double>{1.0 / 6, 2.0 / 6, 3.0 / 6, 4.0 / 6, 5.0 / 6, 1.0}));
}

TEST_F(LargeFileFinderTest, AFolderInsideAnotherIsWalkedOnceWhicheverComesFirst)
{
    // Downloads (walked first) inside Documents, and Pictures (walked later) inside Downloads.
    tree.file(".config/user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Documents/Downloads\"\n"
                                         "XDG_PICTURES_DIR=\"$HOME/Documents/Downloads/Pictures\"\n");
    // The sizes fix most of the order. The report and the song tie at 1000 bytes, and the report
    // comes first because Documents is walked before Music.
    const QString downloaded = tree.sparse("Documents/Downloads/disk.iso", 3000);
    const QString picture = tree.sparse("Documents/Downloads/Pictures/big.png", 2000);
    const QString document = tree.sparse("Documents/report.pdf", 1000);
    const QString music = tree.sparse("Music/song.flac", 1000);

    const auto files = scan(1000);

    EXPECT_EQ(ids(files), (QStringList{downloaded, picture, document, music}));
    // Progress still moves in sixths, so a folder already covered by another counts as a step of
    // its own.
    EXPECT_EQ(progress, (std::vector<double>{1.0 / 6, 2.0 / 6, 3.0 / 6, 4.0 / 6, 5.0 / 6, 1.0}));
}

TEST_F(LargeFileFinderTest, AFolderMountedInsideAHomeFolderIsNotEntered)
{
    if (!test::inPrivateMountNamespace())
        return;
    // Documents shown again inside Pictures: its files are listed once, from Documents.
    const QString document = tree.sparse("Documents/disk.iso", 5000);
    // A bind mount needs an existing directory to mount on.
    ASSERT_TRUE(QDir().mkpath(tree.path("Pictures/bound")));
    const auto bound = test::ScopedMount::bind(tree.path("Documents"), tree.path("Pictures/bound"));
    ASSERT_TRUE(bound.isMounted());

    EXPECT_EQ(ids(scan(1000)), QStringList{document});
    // Nothing else lists the file in this scan, yet the result is empty. The mounted folder is
    // therefore skipped for being a mount, not for repeating files already seen.
    EXPECT_EQ(ids(scan(1000, tree.path("Pictures"))), QStringList{});
}

TEST_F(LargeFileFinderTest, KeepsTheLargest250WithTiesByFolderThenPath)
{
    // 300 files: 298 of 1,002 to 1,299 bytes in Pictures and two more of 1,051 in Downloads and
    // Documents. The 248 largest are above 1,051; of the three files of 1,051 at the cut,
    // Downloads and Documents come before Pictures, which is dropped.
    for (int i = 0; i < 298; ++i)
        tree.sparse(QStringLiteral("Pictures/f%1.jpg").arg(i), 1000 + i + 2);
    // File i has 1002 + i bytes, so f49 is the Pictures file of 1051 bytes and f50 to f297 are the
    // 248 larger ones. That leaves two of the 250 places for three tied files.
    const QString inDownloads = tree.sparse("Downloads/tie-b.bin", 1051);
    const QString inDocuments = tree.sparse("Documents/tie-a.bin", 1051);

    const auto files = scan(1);

    ASSERT_EQ(files.size(), 250u);
    EXPECT_EQ(files.front().sizeBytes, 1299);
    for (std::size_t i = 1; i < files.size(); ++i)
        EXPECT_GE(files[i - 1].sizeBytes, files[i].sizeBytes);
    EXPECT_EQ(files[247].sizeBytes, 1052);
    // Folder order outranks the path: tie-b in Downloads comes before tie-a in Documents.
    EXPECT_EQ(files[248].id.toStdString(), inDownloads.toStdString());
    EXPECT_EQ(files[249].id.toStdString(), inDocuments.toStdString());
    EXPECT_FALSE(ids(files).contains(tree.path("Pictures/f49.jpg")));
}

TEST_F(LargeFileFinderTest, CustomFolderReportsEveryHundredItemsThenOne)
{
    // 250 entries: 10 folders of 24 files, and the 10 folders themselves.
    for (int folder = 0; folder < 10; ++folder) {
        for (int file = 0; file < 24; ++file)
            tree.sparse(QStringLiteral("Chosen/d%1/f%2").arg(folder).arg(file), 1);
    }
    EXPECT_EQ(scan(1, tree.path("Chosen")).size(), 240u);
    // Of the 250 items, the 100th and 200th give 100/5000 = 0.02 and 200/5000 = 0.04. The
    // remaining 50 bring no report of their own before the closing 1.0.
    EXPECT_EQ(progress, (std::vector<double>{0.02, 0.04, 1.0}));

    // A missing folder gives an empty result, and progress still ends at 1.0 so that a caller
    // waiting for the end sees it.
    EXPECT_TRUE(scan(1, tree.path("Missing")).empty());
    EXPECT_EQ(progress, (std::vector<double>{1.0}));
}

TEST(LargeFileFinderProgressTest, CreepsTowardsTheCap)
{
    // A value is due at multiples of 100 and is the item count over 5000, held at 0.95. So 4700
    // gives 0.94, while 4800 would give 0.96 and is cut to 0.95.
    const std::vector<std::pair<std::int64_t, std::optional<double>>> cases = {
        {99, std::nullopt}, {100, 0.02}, {150, std::nullopt}, {4700, 0.94}, {4800, 0.95}, {1'000'000, 0.95},
    };
    for (const auto& [items, expected] : cases)
        EXPECT_EQ(LargeFileFinder::customFolderProgress(items), expected) << items;
}

TEST(LargeFileFinderTrashTest, CountsOnlyWhatMoved)
{
    RecordingTrash trash;
    trash.refused.insert(QStringLiteral("/gone"));
    const std::vector<LargeFile> files = {
        {QStringLiteral("/a"), 100}, {QStringLiteral("/gone"), 200}, {QStringLiteral("/c"), 300}};
    const auto removal = LargeFileFinder::trash(files, trash);
    // The refused file's 200 bytes are left out: 100 + 300 = 400.
    EXPECT_EQ(removal.freedBytes, 400);
    EXPECT_EQ(removal.trashedIDs, (QSet<QString>{QStringLiteral("/a"), QStringLiteral("/c")}));
    EXPECT_EQ(LargeFileFinder::trash({}, trash).freedBytes, 0);
}

TEST(LargeFileAgeFilterTest, MatchesByAgeInclusively)
{
    const LargeFile::Date now = system_clock::from_time_t(1'800'000'000);
    // A negative number of days gives a date in the future, which the last two cases use.
    const auto daysAgo = [&](int days) { return std::optional<LargeFile::Date>(now - hours(24 * days)); };
    using F = LargeFileAgeFilter;
    struct Case
    {
        std::optional<LargeFile::Date> date;
        F filter;
        bool expected;
    };
    // A file with no date passes the age filters tried here. The limits are inclusive: 365 days
    // passes olderThanYear and 364 does not, and 30 days passes olderThanMonth and 29 does not. A
    // future date passes under "all" but is not old.
    const std::vector<Case> cases = {
        {std::nullopt, F::all, true},
        {std::nullopt, F::olderThanYear, true},
        {std::nullopt, F::olderThanMonth, true},
        {daysAgo(365), F::olderThanYear, true},
        {daysAgo(364), F::olderThanYear, false},
        {daysAgo(29), F::all, true},
        {daysAgo(29), F::olderThanMonth, false},
        {daysAgo(29), F::olderThan6Months, false},
        {daysAgo(30), F::olderThanMonth, true},
        {daysAgo(180), F::olderThan6Months, true},
        {daysAgo(-1), F::all, true},
        {daysAgo(-1), F::olderThanMonth, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LargeFileAgeFilters::matches(c.filter, c.date, now), c.expected)
            << LargeFileAgeFilters::label(c.filter).toStdString();
    EXPECT_EQ(LargeFileAgeFilters::label(F::olderThan6Months), QStringLiteral("> 6 mies."));
}

} // namespace
