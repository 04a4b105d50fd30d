/*
 * Checks the figures FolderSize gives for folders and single items against known contents, disk
 * blocks and GNU du. A test builds a tree, sets FolderSizeOptions, measures and compares the bytes
 * along with flags such as opened and capped. MeasureFixture supplies one tree with its expected
 * sums; tests that need other shapes build a TreeFixture. Several tests repeat a measurement with
 * different thread counts or compare a joint walk with single ones, because a figure must not
 * depend on how the work was shared out. Dates and mounts are put in place only after the entries
 * they depend on exist.
 */
#include "MeasureFixture.h"

#include "FolderSize.h"
#include "PrivateMountNamespace.h"

#include <string>
#include <vector>

#include <unistd.h>

using namespace zelvix::platform;
using zelvix::test::MeasureFixture;
namespace test = zelvix::test;

namespace {

using Bytes = FolderSizeOptions::Bytes;
using Links = FolderSizeOptions::Links;

// Two bools stand side by side here and are easy to swap: hidden comes first, then oneFileSystem.
// Options not named here, such as threads and fileCap, keep their defaults.
FolderSizeOptions with(Bytes bytes, Links links, bool hidden, bool oneFileSystem, bool eachInodeOnce = true)
{
    FolderSizeOptions options;
    options.bytes = bytes;
    options.links = links;
    options.includeHidden = hidden;
    options.oneFileSystem = oneFileSystem;
    options.eachInodeOnce = eachInodeOnce;
    return options;
}

TEST(FolderSizeTest, EachOptionDecidesOneThingOfTheFixture)
{
    const MeasureFixture fx;
    const std::int64_t visible = MeasureFixture::visibleBytes();
    const std::int64_t hidden = MeasureFixture::hiddenTotal();
    const std::int64_t link = MeasureFixture::linkBytes();
    const std::int64_t mounted = fx.mounted();
    // The first five rows are logical sizes, and each of the later four changes one option of the
    // first, so a wrong figure points at that option. Counting hard links each time adds
    // hardLinkedBytes once more, for the second name of the same data.
    const struct Row
    {
        const char* name;
        FolderSizeOptions options;
        std::int64_t expected;
    } rows[] = {
        {"logical, everything", with(Bytes::logical, Links::ignored, true, false), visible + hidden + mounted},
        {"without hidden", with(Bytes::logical, Links::ignored, false, false), visible + mounted},
        {"links by their own size", with(Bytes::logical, Links::ownSize, true, false),
         visible + hidden + link + mounted},
        {"one file system", with(Bytes::logical, Links::ignored, true, true), visible + hidden},
        {"hard links each time", with(Bytes::logical, Links::ignored, true, false, false),
         visible + hidden + mounted + MeasureFixture::hardLinkedBytes},
        {"allocated, visible", with(Bytes::allocated, Links::ignored, false, false), fx.visibleAllocated()},
        {"the removed bytes", FolderSizeOptions::removedBytes(), fx.removedBlocksBelow()},
    };
    for (const Row& row : rows) {
        // 0: the walk's own count, several a core.
        for (const int threads : {1, 4, 0}) {
            // Works on a copy, so the thread count of one round does not stay in the row.
            FolderSizeOptions options = row.options;
            options.threads = threads;
            const FolderSizeFigure figure = FolderSize::measure(fx.measured(), options);
            EXPECT_EQ(figure.bytes, row.expected) << row.name << ", " << threads << " threads";
            EXPECT_TRUE(figure.opened) << row.name;
            EXPECT_FALSE(figure.capped) << row.name;
        }
    }
    // The sparse file is a mebibyte long and takes no block.
    EXPECT_EQ(fx.allocated(QStringLiteral("m/sparse.bin")), 0);
}

TEST(FolderSizeTest, ACappedFigureSaysSoAndCountsNoMoreThanTheCap)
{
    MeasureFixture fx;
    // Files of one byte make bytes and countedFiles the same number, and i % 7 spreads them over
    // seven folders, so the cap has to hold for the walk as a whole and not folder by folder.
    for (int i = 0; i < 50; ++i)
        fx.makeFile(QStringLiteral("m/many/d%1/f%2").arg(i % 7).arg(i), 1);
    FolderSizeOptions options;
    options.fileCap = 20;
    const FolderSizeFigure capped = FolderSize::measure(fx.path(QStringLiteral("m/many")), options);
    EXPECT_TRUE(capped.capped);
    EXPECT_EQ(capped.countedFiles, 20);
    EXPECT_EQ(capped.bytes, 20);

    // The cap equals the number of files. Nothing is left out, so the figure is exact: capped
    // means that a file went uncounted, not that the count reached the cap.
    options.fileCap = 50;
    const FolderSizeFigure exact = FolderSize::measure(fx.path(QStringLiteral("m/many")), options);
    EXPECT_FALSE(exact.capped);
    EXPECT_EQ(exact.bytes, 50);
}

TEST(FolderSizeTest, SeveralFoldersInOneWalkMeasureAsEachAlone)
{
    const MeasureFixture fx;
    fx.makeDir(QStringLiteral("m/empty"));
    // Folders that can be measured stand between ones that cannot, so a figure that slipped to a
    // neighbour's place would show: results are matched to folders by index.
    const std::vector<NativePath> folders = {
        NativePath::fromText(fx.path(QStringLiteral("m/hard"))), NativePath::fromText(fx.path(QStringLiteral("missing"))),
        NativePath::fromText(fx.path(QStringLiteral("m/link"))), NativePath::fromText(fx.path(QStringLiteral("m/nested"))),
        NativePath::fromText(fx.path(QStringLiteral("m/empty")))};
    const auto figures = FolderSize::measureEach(folders, {});
    ASSERT_EQ(figures.size(), folders.size());
    for (std::size_t i = 0; i < folders.size(); ++i)
        EXPECT_EQ(figures[i], FolderSize::measure(folders[i], {})) << i;
    EXPECT_EQ(figures[0].bytes, MeasureFixture::hardLinkedBytes);
    EXPECT_FALSE(figures[1].opened);
    // A link as the folder is never followed.
    EXPECT_FALSE(figures[2].opened);
    EXPECT_EQ(figures[3].bytes, MeasureFixture::deepBytes);
    EXPECT_TRUE(figures[4].opened);
    // Both this folder and the missing one hold no bytes; opened is what tells them apart.
    EXPECT_EQ(figures[4].bytes, 0);
}

// Many folders measured in one walk, each opened by the thread that lists it: what each
// figure holds must not depend on which thread opened it, a mount stays a boundary whether
// it is a measured folder or lies below one, and a hard link counts once in each folder.
TEST(FolderSizeTest, ManyFoldersOfOneParentMeasuredTogetherKeepMountsAndHardLinks)
{
    // The mounts below need a mount namespace of the test's own; where there is none, the test
    // ends here without checking anything.
    if (!test::inPrivateMountNamespace())
        return;
    test::TreeFixture tree;
    constexpr int plainFolders = 40;
    // The sizes differ from folder to folder, 1000 for p0 up to 1039 for p39, so a figure credited
    // to the wrong folder is noticed.
    for (int i = 0; i < plainFolders; ++i)
        tree.makeFile(QStringLiteral("items/p%1/f.bin").arg(i), 1000 + i);
    tree.makeFile(QStringLiteral("items/linked/a.bin"), 500);
    const auto hardLink = [&](const char* from, const char* to) {
        return ::link(QFile::encodeName(tree.path(QString::fromLatin1(from))).constData(),
                      QFile::encodeName(tree.path(QString::fromLatin1(to))).constData());
    };
    ASSERT_EQ(hardLink("items/linked/a.bin", "items/linked/b.bin"), 0);
    // The inode now has three names, two in linked and one in p0. Inodes are remembered per
    // measured folder: linked counts 500 once, and p0 counts the same 500 again for itself, 1500
    // in all.
    ASSERT_EQ(hardLink("items/linked/a.bin", "items/p0/twin.bin"), 0);
    tree.makeDir(QStringLiteral("items/memory"));
    tree.makeFile(QStringLiteral("items/holder/own.bin"), 7);
    tree.makeDir(QStringLiteral("items/holder/inner"));
    tree.makeFile(QStringLiteral("elsewhere/big.bin"), 90'000);
    const auto memory = test::ScopedMount::tmpfs(tree.path(QStringLiteral("items/memory")));
    // A bind mount of the same disk keeps the device number of its surroundings, so comparing
    // st_dev alone would not show this boundary; entering it would add 90000 to the 7 of holder.
    const auto inner = test::ScopedMount::bind(tree.path(QStringLiteral("elsewhere")),
                                               tree.path(QStringLiteral("items/holder/inner")));
    ASSERT_TRUE(memory.isMounted() && inner.isMounted());
    // Made after the mount so that it lies in the tmpfs; a file made earlier would be covered by
    // the mount and could not be seen.
    tree.makeFile(QStringLiteral("items/memory/inside.bin"), 300);

    // Expected figures for one name under items, measured two ways: from the handle of the parent
    // folder, and by its full path. The two differ only for memory, which is itself a mount point.
    struct Case
    {
        std::string name;
        std::int64_t inParent;
        bool openedInParent;
        std::int64_t byPath;
    };
    std::vector<Case> cases = {
        {"linked", 500, true, 500},
        // A folder mounted at one of the names is not the parent's; named by its path, it is
        // the measured folder itself, whose own files count.
        {"memory", 0, false, 300},
        // The bind mount below is not entered, though it shows the same disk.
        {"holder", 7, true, 7},
        {"missing", 0, false, 0},
    };
    // p0 alone holds the twin link and expects 1000 + 0 + 500; p3, for example, expects 1003 both
    // ways.
    for (int i = 0; i < plainFolders; ++i)
        cases.push_back(
            {"p" + std::to_string(i), 1000 + i + (i == 0 ? 500 : 0), true, 1000 + i + (i == 0 ? 500 : 0)});

    // Both lists are filled in the order of cases, and the checks below rely on it when they match
    // figures to rows by index.
    std::vector<QByteArray> names;
    std::vector<NativePath> paths;
    for (const Case& row : cases) {
        names.push_back(QByteArray::fromStdString(row.name));
        paths.push_back(
            NativePath::fromText(tree.path(QStringLiteral("items/") + QString::fromStdString(row.name))));
    }
    // Logical sizes, one file system, each inode once.
    FolderSizeOptions options;
    // With this set, the starting point decides what counts as the same file system: items for
    // measureEachIn, the folder itself for measureEach. That is why memory gives 0 one way and 300
    // the other.
    options.oneFileSystem = true;
    const DirectoryHandle parent = DirectoryHandle::open(tree.path(QStringLiteral("items")));
    const auto inParent = FolderSize::measureEachIn(parent, names, options);
    const auto byPath = FolderSize::measureEach(paths, options);
    ASSERT_EQ(inParent.size(), cases.size());
    ASSERT_EQ(byPath.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& row = cases[i];
        EXPECT_EQ(inParent[i].bytes, row.inParent) << row.name;
        EXPECT_EQ(inParent[i].opened, row.openedInParent) << row.name;
        EXPECT_EQ(byPath[i].bytes, row.byPath) << row.name;
        // Compares whole figures and not just bytes, so a joint walk must agree with a single one
        // in its flags and counts too.
        EXPECT_EQ(byPath[i], FolderSize::measure(paths[i], options)) << row.name;
    }
}

TEST(FolderSizeTest, AnItemIsMeasuredByTheSameRules)
{
    const MeasureFixture fx;
    const FolderSizeOptions removed = FolderSizeOptions::removedBytes(fx.root());
    // itemBytes includes the item itself, so the blocks of the folder m are added to those below
    // it; measure leaves the folder's own blocks out.
    EXPECT_EQ(FolderSize::itemBytes(fx.measured(), removed), fx.removedBlocksBelow() + fx.allocated(QStringLiteral("m")));
    EXPECT_EQ(FolderSize::itemBytes(fx.path(QStringLiteral("m/plain.bin")), removed), fx.allocated(QStringLiteral("m/plain.bin")));
    // Neither a link, with these options, nor a missing path is an error: both simply give 0.
    EXPECT_EQ(FolderSize::itemBytes(fx.path(QStringLiteral("m/link")), removed), 0);
    EXPECT_EQ(FolderSize::itemBytes(fx.path(QStringLiteral("m/missing")), removed), 0);
    FolderSizeOptions ownSize;
    ownSize.links = Links::ownSize;
    // With ownSize the link counts by its own length; its target is still not measured.
    EXPECT_EQ(FolderSize::itemBytes(fx.path(QStringLiteral("m/link")), ownSize), MeasureFixture::linkBytes());
}

// GNU du beside the measure set to count as du does: folders' own sizes, links by their
// own length, hard links once; du counts the measured folder itself too.
TEST(FolderSizeTest, CountedAsDuCountsItGivesDusFigures)
{
    const MeasureFixture fx;
    // The size of the measured folder itself, in the unit of the row. du includes it and measure
    // does not, so it is added before comparing.
    const auto self = [&](Bytes bytes) {
        struct stat st
        {
        };
        EXPECT_EQ(::lstat(QFile::encodeName(fx.measured()).constData(), &st), 0);
        return bytes == Bytes::logical ? std::int64_t(st.st_size) : std::int64_t(st.st_blocks) * 512;
    };
    // -b makes du report apparent sizes in bytes; without it --block-size=1 gives allocated space
    // in bytes. -x keeps du on one file system, and -s leaves a single total to compare.
    const struct Row
    {
        QStringList arguments;
        Bytes bytes;
        bool oneFileSystem;
    } rows[] = {
        {{QStringLiteral("-sb")}, Bytes::logical, false},
        {{QStringLiteral("-sbx")}, Bytes::logical, true},
        {{QStringLiteral("-s"), QStringLiteral("--block-size=1")}, Bytes::allocated, false},
        {{QStringLiteral("-sx"), QStringLiteral("--block-size=1")}, Bytes::allocated, true},
    };
    for (const Row& row : rows) {
        FolderSizeOptions options = with(row.bytes, Links::ownSize, true, row.oneFileSystem);
        // du adds the size of each folder it passes, so the measure has to do the same here.
        options.includeFolders = true;
        EXPECT_EQ(FolderSize::measure(fx.measured(), options).bytes + self(row.bytes), fx.du(row.arguments))
            << row.arguments.join(QLatin1Char(' ')).toStdString();
    }
}

TEST(FolderSizeTest, TheNewestDateBelowCountsEveryKindOfEntryButNotTheFolderItself)
{
    using Clock = std::chrono::system_clock;
    const Clock::time_point old = Clock::time_point(std::chrono::seconds(1'600'000'000));
    // The extra 250 nanoseconds would be lost if a date were cut to seconds or microseconds
    // anywhere on the way, and the comparison below would fail.
    const Clock::time_point newer = old + std::chrono::hours(24) + std::chrono::nanoseconds(250);
    // Each row makes one entry of its kind the newest below "m"; everything else is old.
    const struct Row
    {
        const char* name;
        const char* newest;
        void (*make)(const zelvix::test::TreeFixture&, const QString&);
    } rows[] = {
        {"a file deep down", "m/a/b/new.bin", [](const auto& fx, const QString& at) { fx.makeFile(at, 5); }},
        {"a hidden file", "m/a/.new", [](const auto& fx, const QString& at) { fx.makeFile(at, 0); }},
        {"a link", "m/a/new-link",
         [](const auto& fx, const QString& at) { fx.makeLink(at, QStringLiteral("/nowhere")); }},
        {"a folder", "m/a/b/new-folder", [](const auto& fx, const QString& at) { fx.makeDir(at); }},
        {"a pipe", "m/new-pipe",
         [](const auto& fx, const QString& at) {
             ASSERT_EQ(::mkfifo(QFile::encodeName(fx.path(at)).constData(), 0600), 0);
         }},
    };
    for (const Row& row : rows) {
        const zelvix::test::TreeFixture fx;
        fx.makeFile(QStringLiteral("m/a/b/old.bin"), 10);
        // Entries are made before dates are set, because making one changes the date of the folder
        // around it. The three older paths are then put back to old, leaving the new entry the
        // latest below m.
        row.make(fx, QString::fromLatin1(row.newest));
        // The date is set without following links, so the link row dates the link itself although
        // /nowhere does not exist.
        fx.setModified(QString::fromLatin1(row.newest), newer);
        for (const char* folder : {"m/a/b/old.bin", "m/a/b", "m/a"})
            fx.setModified(QString::fromLatin1(folder), old);
        // The measured folder's own date is its caller's to judge.
        fx.setModified(QStringLiteral("m"), newer + std::chrono::hours(1));
        FolderSizeOptions options;
        options.newestModified = true;
        const FolderSizeFigure figure = FolderSize::measure(fx.path(QStringLiteral("m")), options);
        EXPECT_EQ(figure.newestBelow, std::optional(newer)) << row.name;
        // old.bin gives 10 bytes and just the first row adds 5. The hidden file is empty, and the
        // link, the folder and the pipe count for the date but add no bytes.
        EXPECT_EQ(figure.bytes, 10 + (QByteArray(row.newest).endsWith(".bin") ? 5 : 0)) << row.name;
        // Without newestModified the date is left empty, even though there are entries below.
        EXPECT_FALSE(FolderSize::measure(fx.path(QStringLiteral("m")), FolderSizeOptions{}).newestBelow) << row.name;
    }
    const zelvix::test::TreeFixture empty;
    FolderSizeOptions options;
    options.newestModified = true;
    // An empty folder gives no date rather than its own.
    EXPECT_FALSE(FolderSize::measure(empty.makeDir(QStringLiteral("m")), options).newestBelow);
}

// A folder of more files than one thread describes alone is described by several side by
// side: what it adds must be what the same files add in a small folder, each inode once.
TEST(FolderSizeTest, AFolderOfThousandsOfFilesCountsAsAFewFilesDo)
{
    using Clock = std::chrono::system_clock;
    const zelvix::test::TreeFixture fx;
    std::int64_t files = 0;
    std::int64_t bytes = 0;
    std::int64_t hidden = 0;
    for (int i = 0; i < 1300; ++i) {
        // Sizes run from 1 to 97 and start again, 62569 bytes over the 1300 files, so a file
        // missed or counted twice changes the sum.
        const int size = 1 + i % 97;
        fx.makeFile(QStringLiteral("m/wide/f%1.bin").arg(i), size);
        bytes += size;
        ++files;
    }
    for (int i = 0; i < 40; ++i) {
        fx.makeFile(QStringLiteral("m/wide/.h%1").arg(i), 3);
        hidden += 3;
    }
    // Second names of the first 150 files, in the same folder.
    std::int64_t linkedBytes = 0;
    // These 150 files have 300 names between them. Their second names hold 6184 bytes, which must
    // appear in the sum only when inodes are not counted once.
    for (int i = 0; i < 150; ++i) {
        ASSERT_EQ(::link(QFile::encodeName(fx.path(QStringLiteral("m/wide/f%1.bin").arg(i))).constData(),
                         QFile::encodeName(fx.path(QStringLiteral("m/wide/again%1").arg(i))).constData()),
                  0);
        linkedBytes += 1 + i % 97;
    }
    fx.makeFile(QStringLiteral("m/wide/sub/inside.bin"), 1000);
    fx.makeLink(QStringLiteral("m/wide/link"), QStringLiteral("f1.bin"));
    const Clock::time_point newest = Clock::time_point(std::chrono::seconds(1'900'000'000));
    // One date in the middle of the wide folder: whichever thread describes this file has to carry
    // its date into the common figure.
    fx.setModified(QStringLiteral("m/wide/f777.bin"), newest);
    const QString wide = fx.path(QStringLiteral("m/wide"));
    for (const int threads : {1, 0}) {
        FolderSizeOptions options;
        options.threads = threads;
        options.newestModified = true;
        options.listLinkedFiles = true;
        const FolderSizeFigure figure = FolderSize::measure(wide, options);
        // 62569 for the plain files, 120 for the 40 hidden ones and 1000 from the subfolder make
        // 63689. The link adds nothing, as links are ignored by default.
        EXPECT_EQ(figure.bytes, bytes + hidden + 1000) << threads;
        EXPECT_EQ(figure.countedFiles, files + 40 + 1) << threads;
        // Two names of one inode make one entry in the list, not two.
        EXPECT_EQ(figure.linkedFiles.size(), 150u) << threads;
        EXPECT_EQ(figure.newestBelow, std::optional(newest)) << threads;

        FolderSizeOptions visible = options;
        visible.includeHidden = false;
        EXPECT_EQ(FolderSize::measure(wide, visible).bytes, bytes + 1000) << threads;
        FolderSizeOptions everyName = options;
        everyName.eachInodeOnce = false;
        everyName.listLinkedFiles = false;
        // Each name counts here, so the 6184 bytes of the second names come on top: 69873.
        EXPECT_EQ(FolderSize::measure(wide, everyName).bytes, bytes + hidden + 1000 + linkedBytes) << threads;
        FolderSizeOptions capped = options;
        // The cap falls inside the wide folder, where several threads may be adding at once, and
        // the count must still stop at exactly 700. Bytes are not compared, since which files come
        // first depends on directory order.
        capped.fileCap = 700;
        const FolderSizeFigure part = FolderSize::measure(wide, capped);
        EXPECT_TRUE(part.capped) << threads;
        EXPECT_EQ(part.countedFiles, 700) << threads;
    }
}

} // namespace
