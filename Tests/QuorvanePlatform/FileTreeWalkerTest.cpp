/*
 * Checks the folder walk, the sizes summed from it and a path probe that follows links, against
 * real files in a temporary tree. Each test builds its own TreeFixture, runs one operation on it
 * and compares the result with what was put in. The first tests compare logical lengths, for which
 * sparse files are enough; the removal test compares disk blocks and needs written data. The
 * allocated-size tests fill files through writeAt and take the expected figure from
 * allocatedBytes. allocatedSizeAsNobody repeats the measurement in a forked child with fewer
 * rights and brings the figure back over a pipe.
 */
#include "TreeFixture.h"

#include "FileRemover.h"
#include "FileTreeWalker.h"
#include "PathProbe.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelvix::platform;
using zelvix::test::TreeFixture;

namespace {

// A root counts only when it is itself a folder: the 4096-byte file gives 0 as its own root, and
// so does a link whose target is a folder. A missing root gives 0 as well, so the size alone does
// not tell an empty folder from an absent one.
TEST(FileTreeWalkerTest, SizeOfNothingIsZero)
{
    TreeFixture tree;
    tree.makeDir(QStringLiteral("empty"));
    tree.makeFile(QStringLiteral("plain.bin"), 4096);
    tree.makeLink(QStringLiteral("link"), tree.path(QStringLiteral("empty")));
    EXPECT_EQ(FileTreeWalker::directorySize(tree.path(QStringLiteral("missing"))), 0);
    EXPECT_EQ(FileTreeWalker::directorySize(tree.path(QStringLiteral("empty"))), 0);
    EXPECT_EQ(FileTreeWalker::directorySize(tree.path(QStringLiteral("plain.bin"))), 0);
    EXPECT_EQ(FileTreeWalker::directorySize(tree.path(QStringLiteral("link"))), 0);
}

TEST(FileTreeWalkerTest, CountsHiddenFilesAndPackagesButNeitherFoldersNorLinks)
{
    TreeFixture tree;
    // Reachable only through the two links below, so following either one would raise the sum from
    // 3127 by a billion bytes. The length is set by ftruncate and takes no data blocks.
    tree.makeFile(QStringLiteral("outside/huge.bin"), 1'000'000'000);
    tree.makeFile(QStringLiteral("top/a.txt"), 100);
    tree.makeFile(QStringLiteral("top/.hidden"), 20);
    tree.makeFile(QStringLiteral("top/Editor.app/Contents/MacOS/Editor"), 3000);
    tree.makeFile(QStringLiteral("top/deep/er/still/b.bin"), 7);
    tree.makeLink(QStringLiteral("top/to-outside"), tree.path(QStringLiteral("outside")));
    tree.makeLink(QStringLiteral("top/to-file"), tree.path(QStringLiteral("outside/huge.bin")));
    EXPECT_EQ(FileTreeWalker::directorySize(tree.path(QStringLiteral("top"))), 100 + 20 + 3000 + 7);

    WalkOptions visibleOnly;
    visibleOnly.skipHidden = true;
    // Made after the first sum so that it stays 3127. The name pack is not hidden itself; its 500
    // bytes must drop out because the walk leaves out the whole .git folder, which with .hidden
    // gone gives 3107.
    tree.makeFile(QStringLiteral("top/.git/objects/pack"), 500);
    EXPECT_EQ(FileTreeWalker::directorySize(tree.path(QStringLiteral("top")), visibleOnly), 100 + 3000 + 7);
}

TEST(FileTreeWalkerTest, CountsHardLinkedFilesOnce)
{
    TreeFixture tree;
    const QString file = tree.makeFile(QStringLiteral("top/one"), 1000);
    tree.makeDir(QStringLiteral("top/sub"));
    // Gives the inode a second name in another folder, so the walk has to remember inodes across
    // folders; counting names would give 2000.
    ASSERT_EQ(::link(QFile::encodeName(file).constData(),
                     QFile::encodeName(tree.path(QStringLiteral("top/sub/two"))).constData()),
              0);
    EXPECT_EQ(FileTreeWalker::directorySize(tree.path(QStringLiteral("top"))), 1000);
}

TEST(FileTreeWalkerTest, AnAnchoredRootWithALinkOnItsWayMeasuresNothing)
{
    TreeFixture tree;
    tree.makeFile(QStringLiteral("elsewhere/Caches/big"), 5000);
    tree.makeDir(QStringLiteral("home"));
    tree.makeLink(QStringLiteral("home/Library"), tree.path(QStringLiteral("elsewhere")));
    WalkOptions anchored;
    // With an anchor, the components between it and the root are judged as well: Library lies
    // below home and is a link, so the root is refused and the size is 0.
    anchored.anchor = tree.path(QStringLiteral("home"));
    EXPECT_EQ(FileTreeWalker::directorySize(tree.path(QStringLiteral("home/Library/Caches")), anchored), 0);
    // Without an anchor only the last component is judged.
    EXPECT_EQ(FileTreeWalker::directorySize(tree.path(QStringLiteral("home/Library/Caches"))), 5000);
}

TEST(FileTreeWalkerTest, WalksInPreOrderAndHonoursSkipAndStop)
{
    TreeFixture tree;
    tree.makeFile(QStringLiteral("top/a/inner.txt"), 1);
    tree.makeFile(QStringLiteral("top/skip/never.txt"), 1);
    tree.makeLink(QStringLiteral("top/link"), tree.path(QStringLiteral("top/a")));

    QStringList seen;
    // The folder the walk starts at is opened but not handed to the visitor, so top is not among
    // the expected paths.
    const bool opened = FileTreeWalker::walk(
        tree.path(QStringLiteral("top")), {}, [&](const FileEntry& entry, const DirectoryHandle& parent) {
            seen.append(entry.path.mid(tree.root().size() + 1));
            EXPECT_EQ(parent.path() + QLatin1Char('/') + entry.name, entry.path);
            // The answer is given during the visit of the folder itself, so skip is in the list
            // and never.txt is not.
            return entry.name == QLatin1String("skip") ? WalkStep::skipChildren : WalkStep::proceed;
        });
    EXPECT_TRUE(opened);
    // Directory order depends on the file system, so the paths are sorted before comparing; this
    // list checks which entries are met, not their order.
    seen.sort();
    EXPECT_EQ(seen, (QStringList{QStringLiteral("top/a"), QStringLiteral("top/a/inner.txt"),
                                 QStringLiteral("top/link"), QStringLiteral("top/skip")}));

    int visits = 0;
    FileTreeWalker::walk(tree.path(QStringLiteral("top")), {}, [&](const FileEntry&, const DirectoryHandle&) {
        ++visits;
        return WalkStep::stop;
    });
    EXPECT_EQ(visits, 1);
    // top/link points at a folder, but a link given as the starting folder is refused, and walk
    // returns false.
    EXPECT_FALSE(
        FileTreeWalker::walk(tree.path(QStringLiteral("top/link")), {},
                             [](const FileEntry&, const DirectoryHandle&) { return WalkStep::proceed; }));
}

TEST(FileTreeWalkerTest, AWalkThatDescribesSomeEntriesVisitsWhatThePlainWalkVisits)
{
    // Every kind of entry in a folder large enough to be described on several threads, a
    // skipped folder, hidden entries left out and a stop: the same visits in the same order
    // on the walking thread, the accepted entries described as the plain walk describes
    // them, the others with their names, paths and types only.
    TreeFixture tree;
    // Each value of i % 5 makes 60 entries of one kind. The last digit of the number decides later
    // whether an entry is described, and as 5 is odd each kind gets both parities, such as the
    // files e0 and e5.
    for (int i = 0; i < 300; ++i) {
        const QString name = QStringLiteral("top/big/e%1").arg(i);
        switch (i % 5) {
        case 0:
            tree.makeFile(name, i + 1);
            break;
        case 1:
            tree.makeDir(name + QStringLiteral("/inner"));
            tree.makeFile(name + QStringLiteral("/inner/f"), 3);
            break;
        case 2:
            tree.makeLink(name, tree.path(QStringLiteral("top/big")));
            break;
        case 3:
            ASSERT_EQ(::mkfifo(QFile::encodeName(tree.path(name)).constData(), 0600), 0);
            break;
        default:
            tree.makeFile(QStringLiteral("top/big/.h%1/f").arg(i), 1);
        }
    }
    tree.makeFile(QStringLiteral("top/skip/s"), 1);

    struct Visit
    {
        QString path;
        QByteArray nativePath;
        FileType type;
        std::int64_t size;
        std::uint64_t inode;
        bool operator==(const Visit&) const = default;
    };
    // Runs one walk and returns its visits in order. A stopAfter of -1 never equals the count, so
    // that walk runs to its end; an empty describes is the plain walk.
    const auto visits = [&](const std::function<bool(const FileEntry&)>& describes, int stopAfter) {
        WalkOptions options;
        options.describes = describes;
        options.skipHidden = true;
        const auto walking = std::this_thread::get_id();
        std::vector<Visit> seen;
        FileTreeWalker::walk(tree.path(QStringLiteral("top")), options, [&](const FileEntry& entry, const DirectoryHandle&) {
            // The visitor must run on the calling thread even when entries are described on
            // others: seen is filled without a lock and relies on it.
            EXPECT_EQ(std::this_thread::get_id(), walking);
            seen.push_back({entry.path, entry.nativePath.bytes(), entry.type, entry.sizeBytes, entry.inode});
            if (int(seen.size()) == stopAfter)
                return WalkStep::stop;
            return entry.name == QLatin1String("skip") ? WalkStep::skipChildren : WalkStep::proceed;
        });
        return seen;
    };
    const std::vector<Visit> plain = visits({}, -1);
    // 2 are top/big and top/skip, 240 the visible entries of big (four kinds of 60), and 2 * 60
    // the inner folder and its file f in each of the 60 folders. The 60 hidden folders add
    // nothing.
    EXPECT_EQ(plain.size(), 2 + 240 + 2 * 60);
    EXPECT_TRUE(visits([](const FileEntry&) { return true; }, -1) == plain) << "all described";

    // digitValue gives -1 for a character that is no digit, and -1 % 2 is -1 in C++, so big, skip,
    // inner and f are not described. They must still be visited, and big and inner still entered.
    const auto odd = [](const FileEntry& entry) { return entry.name.back().digitValue() % 2 == 1; };
    const std::vector<Visit> some = visits(odd, -1);
    ASSERT_EQ(some.size(), plain.size());
    for (std::size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE(plain[i].path.toStdString());
        const bool described = plain[i].path.back().digitValue() % 2 == 1;
        // An entry the predicate turns down has size 0 and inode 0: file e10 shows 0 where the
        // plain walk shows 11, while e15 keeps its 16.
        EXPECT_TRUE(some[i] == (described ? plain[i] : Visit{plain[i].path, plain[i].nativePath, plain[i].type, 0, 0}));
    }
    // The stop falls inside the large folder, where later entries may already have been described,
    // and the visitor must still see exactly the first 30.
    EXPECT_TRUE(visits(odd, 30) == std::vector<Visit>(some.begin(), some.begin() + 30));
}

TEST(FileTreeWalkerTest, AVisitorMayRemoveWhatItVisits)
{
    TreeFixture tree;
    // Written out rather than sized by ftruncate, because blocks are compared below. They are read
    // before the walk, as blocks() gives 0 once an entry is gone.
    tree.makeWrittenFile(QStringLiteral("top/sub/x"), 10);
    tree.makeWrittenFile(QStringLiteral("top/y"), 5);
    // The blocks the disk gets back: both files' and the folder's.
    const std::int64_t blocks =
        tree.blocks(QStringLiteral("top/sub/x")) + tree.blocks(QStringLiteral("top/y")) + tree.blocks(QStringLiteral("top/sub"));
    std::int64_t removed = 0;
    FileTreeWalker::walk(tree.path(QStringLiteral("top")), {},
                         [&](const FileEntry& entry, const DirectoryHandle& parent) {
                             // Removing sub takes x with it, so the walk finds nothing left to
                             // enter there and x is not counted twice. top is not visited and
                             // therefore stays.
                             removed += FileRemover::removeEntry(parent, entry).removedBytes;
                             return WalkStep::proceed;
                         });
    EXPECT_EQ(removed, blocks);
    EXPECT_FALSE(tree.has(QStringLiteral("top/sub")));
    EXPECT_TRUE(tree.has(QStringLiteral("top")));
}

TEST(PathProbeTest, FollowsLinksAndTellsMissingFromUnknown)
{
    TreeFixture tree;
    tree.makeDir(QStringLiteral("d"));
    tree.makeLink(QStringLiteral("good"), tree.path(QStringLiteral("d")));
    tree.makeLink(QStringLiteral("broken"), tree.path(QStringLiteral("nothing")));
    tree.makeLink(QStringLiteral("to-broken"), tree.path(QStringLiteral("broken")));
    tree.makeLink(QStringLiteral("loop-a"), tree.path(QStringLiteral("loop-b")));
    tree.makeLink(QStringLiteral("loop-b"), tree.path(QStringLiteral("loop-a")));
    // The probe judges the end of the link chain: an lstat of these names would find the links
    // themselves, and broken would then pass as existing.
    EXPECT_EQ(PathProbe::state(tree.path(QStringLiteral("good"))), PathState::exists);
    EXPECT_EQ(PathProbe::state(tree.path(QStringLiteral("broken"))), PathState::missing);
    EXPECT_EQ(PathProbe::state(tree.path(QStringLiteral("to-broken"))), PathState::missing);
    // A loop fails to resolve with another error than an absent name does, yet it is judged
    // missing too, since it never leads to a target.
    EXPECT_EQ(PathProbe::state(tree.path(QStringLiteral("loop-a"))), PathState::missing);
}

} // namespace

namespace {

/// What `path` takes on disk, as the file system reports it.
std::int64_t allocatedBytes(const QString& path)
{
    struct stat st
    {
    };
    // st_blocks is counted in units of 512 bytes whatever the block size of the file system. The
    // -1 for a failed lstat keeps an absent file apart from one that holds no blocks.
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? std::int64_t(st.st_blocks) * 512 : -1;
}

/// Writes `bytes` at `offset` of an existing file, so that it holds real blocks there.
void writeAt(const QString& path, off_t offset, std::size_t bytes)
{
    // Opened without O_CREAT or O_TRUNC: the file must exist already, and a sparse file keeps its
    // length. Writing past the end lengthens a file, so one made with size 0 grows to offset +
    // bytes.
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    const std::string data(bytes, 'x');
    // The data is synced before the file is closed, because a file system that allocates late may
    // show the blocks in st_blocks only after the flush.
    EXPECT_EQ(::pwrite(fd, data.data(), data.size(), offset), ssize_t(bytes));
    ::fsync(fd);
    ::close(fd);
}

/// The allocated size of `root`, measured in a child that runs as nobody (uid 65534), so
/// that folders only root may enter are unreadable even when the test runs as root.
std::int64_t allocatedSizeAsNobody(const QString& root)
{
    int fds[2];
    // Failures come back as negative numbers, which no real size can equal: -2 for the pipe, -3
    // when the child could not change its user, -5 when no whole figure arrived.
    if (::pipe(fds) != 0)
        return -2;
    // The child leaves through _exit, so the exit handlers and buffered output of the test process
    // do not run a second time.
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        std::int64_t size = -3;
        // The group goes first: once setuid has given up root, the process may no longer change
        // its group.
        if (::setgid(65534) == 0 && ::setuid(65534) == 0) {
            WalkOptions options;
            options.skipHidden = true;
            options.sumAllocatedSize = true;
            size = FileTreeWalker::directorySize(root, options);
        }
        (void)!::write(fds[1], &size, sizeof size);
        ::_exit(0);
    }
    ::close(fds[1]);
    std::int64_t size = -4;
    // The parent closed its write end beforehand, so a child that ends without writing gives end
    // of file and -5 here instead of a read that waits forever.
    if (::read(fds[0], &size, sizeof size) != ssize_t(sizeof size))
        size = -5;
    ::close(fds[0]);
    ::waitpid(child, nullptr, 0);
    return size;
}

TEST(FileTreeWalkerTest, AllocatedSizeCountsBlocksOfVisibleFilesOnly)
{
    TreeFixture tree;
    WalkOptions options;
    options.skipHidden = true;
    options.sumAllocatedSize = true;

    const QString sparse = tree.makeFile(QStringLiteral("top/sparse.img"), 1LL << 30);
    writeAt(sparse, 0, 4096);
    const QString small = tree.makeFile(QStringLiteral("top/deep/small.txt"), 0);
    writeAt(small, 0, 10);
    const QString hard = tree.makeFile(QStringLiteral("top/hard"), 0);
    writeAt(hard, 0, 8192);
    // A second name in another visible folder; expected adds the blocks of this inode once.
    ASSERT_EQ(::link(QFile::encodeName(hard).constData(),
                     QFile::encodeName(tree.path(QStringLiteral("top/deep/hard-again"))).constData()),
              0);
    writeAt(tree.makeFile(QStringLiteral("top/.hidden"), 0), 0, 65536);
    // inside has a plain name and is left out because of the hidden folder above it, whereas
    // .hidden is left out by its own name.
    writeAt(tree.makeFile(QStringLiteral("top/.cache/inside"), 0), 0, 65536);
    writeAt(tree.makeFile(QStringLiteral("large/blob"), 0), 0, 1 << 20);
    tree.makeLink(QStringLiteral("top/to-large"), tree.path(QStringLiteral("large")));

    const std::int64_t expected = allocatedBytes(sparse) + allocatedBytes(small) + allocatedBytes(hard);
    // The sparse file takes its written blocks, far below its gigabyte of length.
    EXPECT_LT(allocatedBytes(sparse), 1 << 20);
    EXPECT_EQ(FileTreeWalker::directorySize(tree.path(QStringLiteral("top")), options), expected);
    EXPECT_EQ(FileTreeWalker::directorySize(tree.path(QStringLiteral("missing")), options), 0);
}

TEST(FileTreeWalkerTest, AllocatedSizePassesOverWhatItCannotOpen)
{
    TreeFixture tree;
    const QString open = tree.makeFile(QStringLiteral("top/open.txt"), 0);
    writeAt(open, 0, 4096);
    writeAt(tree.makeFile(QStringLiteral("top/locked/secret"), 0), 0, 65536);
    // nobody may enter the whole tree but not the locked folder.
    for (const QString& folder : {tree.root(), tree.path(QStringLiteral("top"))})
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
    // The locked folder keeps its owner's rights only, so as nobody the walk meets it by name in
    // top but cannot list it.
    ASSERT_EQ(::chmod(QFile::encodeName(tree.path(QStringLiteral("top/locked"))).constData(), 0700), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0644), 0);
    // Changing to another user needs root; without it the child would report -3 and no size.
    if (::geteuid() != 0 && ::getuid() != 65534)
        GTEST_SKIP() << "needs root to drop to nobody";
    EXPECT_EQ(allocatedSizeAsNobody(tree.path(QStringLiteral("top"))), allocatedBytes(open));
    // Now the starting folder itself is closed to nobody, and the figure falls to 0, the same as
    // for a missing root.
    ASSERT_EQ(::chmod(QFile::encodeName(tree.path(QStringLiteral("top"))).constData(), 0700), 0);
    EXPECT_EQ(allocatedSizeAsNobody(tree.path(QStringLiteral("top"))), 0);
}

} // namespace
