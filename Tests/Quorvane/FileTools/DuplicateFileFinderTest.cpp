/*
 * Exercises the duplicate scan and the move to the Trash on real files planted in a
 * temporary-style tree of home folders. A test plants its files first, sets dates or read failures
 * where it needs them, and then calls the fixture's scan(), which builds a new finder over the
 * tree's paths. File contents go through a counting reader, so tests can check how much was read
 * as well as which groups came back. The reader and the list of progress values are shared by all
 * scans within one test. The Trash tests hand scanned or hand-made files to the static trash() and
 * compare the folders before and after.
 */
#include "duplicates/DuplicateFileFinder.h"
#include "DuplicateTestSupport.h"
#include "OddNamesFixture.h"
#include "linux/FreedesktopTrash.h"

#include <iterator>
#include <map>
#include <set>

#include <QDirIterator>

using namespace zelvix;
using namespace zelvix::test;

namespace {

// Equal size and fill give equal contents, which is how the tests plant copies. Changing either
// one makes files that must not pair.
QByteArray bytes(qsizetype size, char fill)
{
    return QByteArray(size, fill);
}

// GoogleTest builds a new fixture for each test, so the tree, the reader's counts and the progress
// list start empty every time.
class DuplicateFileFinderTest : public ::testing::Test
{
protected:
    // Without a folder the finder walks its default folders. The finder itself is a temporary, so
    // nothing it holds carries over to a second call, while the reader and the progress values do.
    std::vector<DuplicateGroup> scan(const std::optional<QString>& folder = std::nullopt)
    {
        // The callback appends without a lock, so progress has to be reported from one thread at a
        // time even when files are read on several.
        return DuplicateFileFinder(tree.hostPaths(), reader).scan(folder, [this](double p) {
            progress.push_back(p);
        });
    }

    DuplicateTree tree;
    CountingReader reader;
    // Values in the order they arrived. A test that scans more than once and wants the values of
    // one scan clears this first.
    std::vector<double> progress;
};

TEST_F(DuplicateFileFinderTest, GroupsBiggestWasteFirstAndOldestFirstWithin)
{
    // A: three of 1,000 bytes (waste 2,000); B: two of 5,000 bytes (waste 5,000).
    const QString a1 = tree.file("Downloads/a1.txt", bytes(1000, 'a'));
    // Planted in three different folders, one of them nested, so the group can form only if the
    // folders are compared with one another.
    const QString a2 = tree.file("Documents/a2.txt", bytes(1000, 'a'));
    const QString a3 = tree.file("Pictures/deep/a3.txt", bytes(1000, 'a'));
    const QString b1 = tree.file("Desktop/b1.jpg", bytes(5000, 'b'));
    const QString b2 = tree.file("Music/b2.jpg", bytes(5000, 'b'));
    // Same size as the three copies of A but other content: a group made by size alone would hold
    // four files and waste 3,000 bytes.
    tree.file("Downloads/single.txt", bytes(1000, 'z'));
    // Dates are set by hand because files written moments apart would follow the order of
    // planting. Here a2 is oldest, then a1, then a3, which differs from that order, so the list
    // expected below can come only from sorting by date.
    DuplicateTree::date(a1, 1'600'000'000);
    DuplicateTree::date(a2, 1'500'000'000);
    DuplicateTree::date(a3, 1'700'000'000);
    DuplicateTree::date(b1, 1'700'000'000);
    DuplicateTree::date(b2, 1'600'000'000);

    const auto groups = scan();

    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(paths(groups)[0], (QStringList{b2, b1}));
    EXPECT_EQ(paths(groups)[1], (QStringList{a2, a1, a3}));
    // Waste is the size times the files beyond the first: 5,000 x 1 for B and 1,000 x 2 for A. B
    // comes first although A has more files.
    EXPECT_EQ(groups[0].wastedBytes(), 5000);
    EXPECT_EQ(groups[1].wastedBytes(), 2000);
    // The contents are plain filler, so the kind has to come from the .jpg names.
    EXPECT_EQ(groups[0].category(), FileCategory::images);
    EXPECT_EQ(groups[1].files[0].sizeBytes, 1000);
    EXPECT_TRUE(groups[1].files[0].modifiedDate.has_value());
    // The group's id is the path of one of its members. Which one is left open here.
    EXPECT_TRUE(QStringList({a1, a2, a3}).contains(groups[1].id));
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), 1.0);
    // Equal neighbours pass this check, so progress may repeat a value but must not go back.
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
}

TEST_F(DuplicateFileFinderTest, LeavesOutWhatCannotBeACopy)
{
    // Empty files, a sparse pair over the size limit, equal prefixes differing later, hidden
    // files and hidden folders.
    tree.file("Downloads/empty1", {});
    tree.file("Downloads/empty2", {});
    // One byte over the limit, and both files have the same size, so without the limit they would
    // be candidates. Being sparse, they take almost no disk space.
    tree.sparse("Downloads/huge1.iso", DuplicateFileFinder::kLargestSize + 1);
    tree.sparse("Documents/huge2.iso", DuplicateFileFinder::kLargestSize + 1);
    QByteArray late1 = bytes(40000, 'p'), late2 = late1;
    // Index 39999 is the last of the 40,000 bytes, so the two files can be told apart only by
    // reading them to the end.
    late2[39999] = 'q';
    const QString l1 = tree.file("Downloads/late1.bin", late1);
    const QString l2 = tree.file("Downloads/late2.bin", late2);
    tree.file("Downloads/.hidden1", bytes(300, 'h'));
    // The name h2 is not hidden itself; its folder is. This fails if hidden names are checked on
    // files but not on the folders walked into.
    tree.file("Downloads/.cache/h2", bytes(300, 'h'));
    // Same content as the two hidden files, so walking into either of them would form a group with
    // this one.
    tree.file("Downloads/visible", bytes(300, 'h'));

    EXPECT_TRUE(scan().empty());
    // Shows that the late-differing pair was rejected by its contents and not passed over earlier
    // for some other reason.
    EXPECT_TRUE(reader.contentRead.contains(l1) && reader.contentRead.contains(l2));
    EXPECT_EQ(progress.back(), 1.0);
}

TEST_F(DuplicateFileFinderTest, ReadsDifferentPrefixesNoFurtherThanThePrefix)
{
    QByteArray one = bytes(100000, 'x'), two = one;
    // Byte 10 lies inside the prefix, so the prefixes already differ and the rest of the 100,000
    // bytes need not be read.
    two[10] = 'y';
    const QString p1 = tree.file("Downloads/one", one);
    const QString p2 = tree.file("Downloads/two", two);

    EXPECT_TRUE(scan().empty());
    // Exact equality: reading further than the prefix, or reading the prefix twice, would show up
    // in the count.
    EXPECT_EQ(reader.prefixBytes.value(p1), DuplicateFileFinder::kPrefixBytes);
    EXPECT_EQ(reader.prefixBytes.value(p2), DuplicateFileFinder::kPrefixBytes);
    EXPECT_TRUE(reader.contentRead.isEmpty());
}

// A file of up to the prefix's size is read once, whole, and its digest decides; a larger one
// is read whole only after its prefix matched another's. Pairs at both sides of that size,
// equal and differing in their last byte only.
TEST_F(DuplicateFileFinderTest, ReadsASmallFileOnceWholeAndALargeOneWholeOnlyAfterItsPrefix)
{
    constexpr qsizetype prefix = DuplicateFileFinder::kPrefixBytes;
    struct Case
    {
        const char* name;
        qsizetype size;
        bool lastByteDiffers;
        bool grouped;
        // Bytes expected through the prefix read. It is 0 up to the prefix's size, where the file
        // goes straight to the whole read.
        qsizetype prefixRead;
    };
    const std::vector<Case> cases = {
        // Each pair its own size, so no pair meets another.
        {"small-copies", prefix, false, true, 0},
        {"small-twins", prefix - 1, true, false, 0},
        {"large-copies", prefix + 1, false, true, prefix},
        {"large-twins", prefix + 2, true, false, prefix},
    };
    // This name hides the helper paths() for the rest of the test; the groups are compared through
    // members() instead.
    std::map<std::string, std::pair<QString, QString>> paths;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        // Pairs get the fills 'a' to 'd' in turn, so the 'z' written below differs from each of
        // them.
        QByteArray one = bytes(c.size, char('a' + i)), two = one;
        if (c.lastByteDiffers)
            two[two.size() - 1] = 'z';
        paths[c.name] = {tree.file(QStringLiteral("Downloads/%1-one").arg(QLatin1String(c.name)), one),
                         tree.file(QStringLiteral("Documents/%1-two").arg(QLatin1String(c.name)), two)};
    }

    const auto groups = scan();
    QList<QSet<QString>> found;
    for (const DuplicateGroup& group : groups)
        found.append(members(group));
    for (const Case& c : cases) {
        const auto& [one, two] = paths[c.name];
        // Compared as sets, so the order inside a group does not matter. A group with a third file
        // in it would not count as the pair.
        EXPECT_EQ(found.count(QSet<QString>{one, two}), c.grouped ? 1 : 0) << c.name;
        for (const QString& path : {one, two}) {
            // Holds for the twins too: the small ones are read whole at once, and the large ones
            // share a prefix, so their last byte is found only by the whole read.
            EXPECT_TRUE(reader.contentRead.contains(path)) << c.name;
            EXPECT_EQ(reader.prefixBytes.value(path), c.prefixRead) << c.name;
        }
    }
    // Two of the four pairs are copies. A third group would mean that files of different pairs
    // were matched.
    EXPECT_EQ(groups.size(), 2u);
}

TEST_F(DuplicateFileFinderTest, FindsInsidePackagesAndAcrossFolders)
{
    // The .app folder is walked like any other folder, so a file deep inside it can pair with a
    // loose one.
    const QString inApp = tree.file("Downloads/Tool.app/Contents/Resources/icon.png", bytes(700, 'i'));
    const QString loose = tree.file("Pictures/icon.png", bytes(700, 'i'));

    const auto groups = scan();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(members(groups[0]), (QSet<QString>{inApp, loose}));
}

TEST_F(DuplicateFileFinderTest, DropsFilesThatFailToReadAndKeepsTheRest)
{
    const QString f1 = tree.file("Downloads/f1", bytes(2000, 'f'));
    const QString f2 = tree.file("Downloads/f2", bytes(2000, 'f'));
    const QString f3 = tree.file("Downloads/f3", bytes(2000, 'f'));
    const QString g1 = tree.file("Documents/g1", bytes(3000, 'g'));
    const QString g2 = tree.file("Documents/g2", bytes(3000, 'g'));
    // One file fails on opening and the other partway through. The f group shrinks from three
    // files to two and stays; the g group is left with one file, which is no longer a duplicate of
    // anything, and goes.
    reader.unopenable.insert(f2);
    reader.failingMidway.insert(g2);

    const auto groups = scan();
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(members(groups[0]), (QSet<QString>{f1, f3}));
}

TEST_F(DuplicateFileFinderTest, OneFileUnderTwoNamesIsNeverItsOwnCopy)
{
    // A hard-linked pair, and a default folder that is a link into another one.
    const QString original = tree.file("Documents/report.pdf", bytes(4000, 'r'));
    // Both names lead to the same inode, so removing one of them would free no space.
    tree.hardLink("Downloads/report-link.pdf", original);
    tree.file("Documents/Music/song.mp3", bytes(5000, 's'));
    // The song can be reached as Music/song.mp3 and as Documents/Music/song.mp3. Walking both
    // paths as if they were different files would pair it with itself.
    tree.symlink("Music", tree.path("Documents/Music"));
    // A switched-off desktop folder is the home folder itself: not walked.
    tree.file(".config/user-dirs.dirs", "XDG_DESKTOP_DIR=\"$HOME/\"\n");
    // Same 4,000 bytes as the report, so a group would appear if the home folder were walked as
    // the desktop.
    tree.file("loose-in-home.txt", bytes(4000, 'r'));

    EXPECT_TRUE(scan().empty());
}

TEST_F(DuplicateFileFinderTest, ResultsAndNamesKeptDoNotDependOnTheThreads)
{
    // Groups of equal waste spread over folders, read on several threads; a file under two
    // names keeps the one of the earlier root, and the first in path order within a root.
    for (int i = 0; i < 24; ++i) {
        // Adding the number's digits makes files of 501 bytes for 0 to 9 and 502 bytes for 10 to
        // 23. Many groups thus tie on waste, and their order has to be settled by something other
        // than the timing of the threads.
        const QByteArray content = bytes(500, char('A' + i));
        tree.file(QStringLiteral("Downloads/f%1/one-%2").arg(i % 5).arg(i), content + QByteArray::number(i));
        tree.file(QStringLiteral("Pictures/f%1/two-%2").arg(i % 3).arg(i), content + QByteArray::number(i));
    }
    const QString later = tree.file("Downloads/m/later.dat", bytes(700, 'h'));
    // Planted after later.dat but earlier in path order, so this is the name that must be kept.
    const QString first = tree.hardLink("Downloads/m/first.dat", later);
    const QString copy = tree.file("Music/copy.dat", bytes(700, 'h'));
    const QString downloads = tree.file("Downloads/z.dat", bytes(800, 'r'));
    // Sorts before z.dat by file name, yet z.dat is kept because Downloads comes before Documents
    // among the roots.
    tree.hardLink("Documents/0.dat", downloads);
    const QString other = tree.file("Desktop/other.dat", bytes(800, 'r'));

    const auto groups = scan();
    // The 24 pairs of the loop and the two groups with hard links. Those two waste 800 and 700
    // bytes, more than the 502 of the largest pair, so they lead the list.
    ASSERT_EQ(groups.size(), 26u);
    EXPECT_EQ(members(groups[0]), (QSet<QString>{downloads, other}));
    EXPECT_EQ(members(groups[1]), (QSet<QString>{first, copy}));
    for (int run = 0; run < 4; ++run)
        ASSERT_EQ(scan(), groups) << run;
}

TEST_F(DuplicateFileFinderTest, KeepsEveryPathExactInWideFoldersAndDeepOnes)
{
    // One folder of 9,000 files, half of them with names of 255 bytes, is listed by one
    // thread and fills several of the walk's blocks of records and of names; another lies
    // nested to near the longest path the system opens. Every file has a size of its own but
    // the planted copies, so nothing else is read.
    const QString wide = tree.path("Downloads/wide");
    ASSERT_TRUE(QDir().mkpath(wide));
    // Four digits, a dash and 250 letters make 255 bytes for odd numbers; even ones get 25 bytes.
    // Long and short names therefore alternate in number order.
    const auto nameOf = [](int i) {
        return QStringLiteral("%1-").arg(i, 4, 10, QLatin1Char('0')) +
               QString(i % 2 ? 250 : 20, QLatin1Char('n'));
    };
    const auto inWide = [&](int i) { return wide + QLatin1Char('/') + nameOf(i); };
    struct Pair
    {
        int first;
        int second;
    };
    // A file's number may appear in one pair only, since pairOf below keeps a single pair for each
    // number.
    const Pair pairs[] = {{0, 8999}, {8191, 8192}, {1858, 1862}, {4500, 7000}, {1, 2}};
    std::map<int, int> pairOf;
    for (int k = 0; k < int(std::size(pairs)); ++k) {
        pairOf[pairs[k].first] = k;
        pairOf[pairs[k].second] = k;
    }
    for (int i = 0; i < 9000; ++i) {
        const auto pair = pairOf.find(i);
        const int k = pair == pairOf.end() ? -1 : pair->second;
        // Lone files are 100 to 9,099 bytes, all different. The pairs are 20,000 to 20,004 bytes,
        // so a pair can meet neither a lone file nor another pair.
        const QByteArray content = k < 0 ? bytes(100 + i, 'w') : bytes(20000 + k, char('a' + k));
        // The file closes at the end of each pass, which flushes its buffer to disk before the
        // scan.
        QFile file(inWide(i));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size()) << i;
    }
    QString deep = QStringLiteral("Documents");
    for (int level = 0; level < 15; ++level)
        deep += QLatin1Char('/') + QString(250, QLatin1Char('d'));
    const QString deepCopy = tree.file(deep + QStringLiteral("/copy.bin"), bytes(30000, 'z'));
    // The part below the tree is 3,783 bytes: 9 for Documents, 15 levels of 251 and 9 for the
    // file. The tree's own path adds the rest, and this check fails if it is too short for the
    // case to mean anything.
    ASSERT_GT(QFile::encodeName(deepCopy).size(), 3800);
    const QString topCopy = tree.file("Music/copy.bin", bytes(30000, 'z'));

    // Listed by falling waste: 30,000 bytes first, then 20,004 down to 20,000, which is why the
    // loop below runs backwards.
    std::vector<QSet<QString>> expected{{deepCopy, topCopy}};
    for (int k = int(std::size(pairs)) - 1; k >= 0; --k)
        expected.push_back({inWide(pairs[k].first), inWide(pairs[k].second)});
    const auto groups = scan();
    std::vector<QSet<QString>> found;
    for (const DuplicateGroup& group : groups) {
        found.push_back(members(group));
        for (const DuplicateFile& file : group.files)
            EXPECT_EQ(file.location().bytes(), QFile::encodeName(file.id));
    }
    EXPECT_EQ(found, expected);
}

TEST_F(DuplicateFileFinderTest, ACustomFolderIsTheOnlyRoot)
{
    // These two are copies as well, so a second group would show that the default folders were
    // walked along with the chosen one.
    tree.file("Downloads/a", bytes(900, 'a'));
    tree.file("Downloads/b", bytes(900, 'a'));
    const QString c = tree.file("Elsewhere/c", bytes(900, 'c'));
    const QString d = tree.file("Elsewhere/sub/d", bytes(900, 'c'));

    const auto groups = scan(tree.path("Elsewhere"));
    ASSERT_EQ(groups.size(), 1u);
    EXPECT_EQ(members(groups[0]), (QSet<QString>{c, d}));
}

TEST_F(DuplicateFileFinderTest, AFolderThatCannotBeWalkedEndsAtOnce)
{
    const QString plainFile = tree.file("Downloads/not-a-folder", bytes(10, 'n'));
    for (const QString& folder : {tree.path("missing"), plainFile}) {
        // Clears the values of the previous folder, so the check below sees one scan.
        progress.clear();
        EXPECT_TRUE(scan(folder).empty());
        // A single 1.0 and no step before it: whoever shows the progress still learns that the
        // scan has ended.
        EXPECT_EQ(progress, std::vector<double>{1.0}) << folder.toStdString();
    }
}

TEST_F(DuplicateFileFinderTest, FindsAndTrashesTheOddNamedCopyByItsBytes)
{
    // Every odd name holds the same content as one plain file; each sibling holds other
    // content, so a scan that read a sibling in its place would pair nothing or the wrong file.
    const QByteArray content = bytes(600, 'u');
    const QString plain = tree.file("Downloads/plain.txt", content);
    OddNames::plant(tree.path("Downloads"), [&](const QByteArray& name) {
        return OddNames::isOdd(name) ? content : OddNames::distinctContents(name);
    });

    const auto groups = scan();
    ASSERT_EQ(groups.size(), 1u);
    std::set<QByteArray> found;
    for (const DuplicateFile& file : groups[0].files)
        found.insert(file.location().bytes());
    std::set<QByteArray> expected{QFile::encodeName(plain)};
    for (const OddNames::Name& n : OddNames::all())
        expected.insert(OddNames::pathIn(tree.path("Downloads"), n.name));
    EXPECT_EQ(found, expected);
    // Shown by their display text, told apart by their ids.
    std::set<QString> ids;
    // insert() reports false for an id seen before, so two files that look alike on screen but
    // share an id would fail here.
    for (const DuplicateFile& file : groups[0].files)
        EXPECT_TRUE(ids.insert(file.id).second) << file.path().toStdString();

    // Moving the odd copies to the Trash moves exactly those bytes.
    const auto before = OddNames::listing(tree.path("Downloads"));
    platform::FreedesktopTrash trash(tree.path(".local/share/Trash"));
    std::vector<DuplicateFile> copies;
    for (const DuplicateFile& file : groups[0].files) {
        // Leaves out plain.txt, whose name converts to text and back without loss. It stays behind
        // as the file kept.
        if (!file.location().isExactText())
            copies.push_back(file);
    }
    ASSERT_EQ(copies.size(), 3u);
    const auto removal = DuplicateFileFinder::trash(copies, trash);
    // Three copies of 600 bytes give 1,800.
    EXPECT_EQ(removal.freedBytes, 3 * content.size());
    auto expectedAfter = before;
    for (const DuplicateFile& file : copies)
        expectedAfter = OddNames::without(expectedAfter, file.location().fileName());
    // Compares names and digests of all that is left, so a sibling moved or changed by mistake is
    // noticed.
    EXPECT_EQ(OddNames::listing(tree.path("Downloads")), expectedAfter);
    // The Trash holds them (a 255-byte name under a shorter one, so its record's name fits).
    const auto trashed = OddNames::listing(tree.path(".local/share/Trash/files"));
    EXPECT_EQ(trashed.size(), 3u);
    // Contents are compared and names are not, because the Trash may store a file under another
    // name. plain.txt is still in Downloads to compare with.
    for (const auto& [name, digest] : trashed)
        EXPECT_EQ(digest, OddNames::listing(QFileInfo(plain).path()).at("plain.txt"));
}

TEST(DuplicateTrashTest, CountsOnlyWhatMovedIntoTheTrash)
{
    DuplicateTree tree;
    platform::FreedesktopTrash trash(tree.path(".local/share/Trash"));
    const QString one = tree.file("Downloads/one.txt", bytes(100, '1'));
    const QString three = tree.file("Downloads/three.txt", bytes(300, '3'));
    // gone.txt was never created, so its move fails. It stands between two good files to show that
    // a failure does not stop the rest, and its 200 bytes are not counted: 100 + 300 gives 400.
    const std::vector<DuplicateFile> files = {
        DuplicateFile::at(one, 100, std::nullopt), DuplicateFile::at(tree.path("Downloads/gone.txt"), 200, std::nullopt),
        DuplicateFile::at(three, 300, std::nullopt)};

    const auto removal = DuplicateFileFinder::trash(files, trash);

    EXPECT_EQ(removal.freedBytes, 400);
    EXPECT_EQ(removal.moved, (QStringList{one, three}));
    EXPECT_FALSE(QFileInfo::exists(one));
    EXPECT_TRUE(QFileInfo::exists(tree.path(".local/share/Trash/files/one.txt")));
    // Each trashed file has two parts under the freedesktop layout: the file itself in files and a
    // record of the same name plus .trashinfo in info.
    EXPECT_TRUE(QFileInfo::exists(tree.path(".local/share/Trash/info/one.txt.trashinfo")));
    EXPECT_TRUE(QFileInfo::exists(tree.path(".local/share/Trash/info/three.txt.trashinfo")));
}

} // namespace
