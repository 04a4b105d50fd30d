/*
 * Checks how FileTreeWalker measures and walks a folder, and how PathProbe judges a path. The size
 * tests build trees with known byte counts, so links followed or files counted twice would show in
 * the sum. The walk tests pass visitors that record, skip, stop or delete, and so pin down what
 * the walker does with each answer. PathProbe differs from the walker in that it follows links to
 * their end.
 */
#include "TreeFixture.h"

#include "FileRemover.h"
#include "FileTreeWalker.h"
#include "PathProbe.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace zelvix::platform;
using zelvix::test::TreeFixture;

namespace {

TEST(FileTreeWalkerTest, SizeOfNothingIsZero)
{
    TreeFixture tree;
    tree.makeDir(QStringLiteral("empty"));
    tree.makeFile(QStringLiteral("plain.bin"), 4096);
    tree.makeLink(QStringLiteral("link"), tree.path(QStringLiteral("empty")));
    EXPECT_EQ(FileTreeWalker::directorySize(tree.path(QStringLiteral("missing"))), 0);
    EXPECT_EQ(FileTreeWalker::directorySize(tree.path(QStringLiteral("empty"))), 0);
    EXPECT_EQ(FileTreeWalker::directorySize(tree.path(QStringLiteral("plain.bin"))), 0);
    // The root is a link to a folder, and such a root is not entered, whatever its target holds.
    EXPECT_EQ(FileTreeWalker::directorySize(tree.path(QStringLiteral("link"))), 0);
}

TEST(FileTreeWalkerTest, CountsHiddenFilesAndPackagesButNeitherFoldersNorLinks)
{
    TreeFixture tree;
    // So large that a single followed link could not go unnoticed in the sums below.
    tree.makeFile(QStringLiteral("outside/huge.bin"), 1'000'000'000);
    tree.makeFile(QStringLiteral("top/a.txt"), 100);
    tree.makeFile(QStringLiteral("top/.hidden"), 20);
    // A package is a plain folder to the walker, so the file deep inside it counts.
    tree.makeFile(QStringLiteral("top/Editor.app/Contents/MacOS/Editor"), 3000);
    tree.makeFile(QStringLiteral("top/deep/er/still/b.bin"), 7);
    tree.makeLink(QStringLiteral("top/to-outside"), tree.path(QStringLiteral("outside")));
    tree.makeLink(QStringLiteral("top/to-file"), tree.path(QStringLiteral("outside/huge.bin")));
    // 3127 in all: the hidden file counts, while the folders and the two links add nothing.
    EXPECT_EQ(FileTreeWalker::directorySize(tree.path(QStringLiteral("top"))), 100 + 20 + 3000 + 7);

    WalkOptions visibleOnly;
    visibleOnly.skipHidden = true;
    tree.makeFile(QStringLiteral("top/.git/objects/pack"), 500);
    // 3107: besides the 20 bytes of .hidden, the 500 of "pack" are missing. Its own name isn't
    // hidden, so leaving it out means that .git is not entered.
    EXPECT_EQ(FileTreeWalker::directorySize(tree.path(QStringLiteral("top")), visibleOnly), 100 + 3000 + 7);
}

TEST(FileTreeWalkerTest, CountsHardLinkedFilesOnce)
{
    TreeFixture tree;
    const QString file = tree.makeFile(QStringLiteral("top/one"), 1000);
    tree.makeDir(QStringLiteral("top/sub"));
    ASSERT_EQ(::link(QFile::encodeName(file).constData(),
                     QFile::encodeName(tree.path(QStringLiteral("top/sub/two"))).constData()),
              0);
    // The second name lies in a subfolder, so files already counted must be remembered across the
    // whole walk and not just within one folder.
    EXPECT_EQ(FileTreeWalker::directorySize(tree.path(QStringLiteral("top"))), 1000);
}

TEST(FileTreeWalkerTest, AnAnchoredRootWithALinkOnItsWayMeasuresNothing)
{
    TreeFixture tree;
    tree.makeFile(QStringLiteral("elsewhere/Caches/big"), 5000);
    tree.makeDir(QStringLiteral("home"));
    // The link stands in the middle of the measured path; "Caches" behind it is a real folder.
    tree.makeLink(QStringLiteral("home/Library"), tree.path(QStringLiteral("elsewhere")));
    WalkOptions anchored;
    anchored.anchor = tree.path(QStringLiteral("home"));
    // With the anchor at "home", each step below it is judged too, and "Library" is a link, so the
    // result is 0.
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
    const bool opened = FileTreeWalker::walk(
        tree.path(QStringLiteral("top")), {}, [&](const FileEntry& entry, const DirectoryHandle& parent) {
            // Cuts off the root and the slash after it, leaving paths such as "top/a/inner.txt".
            seen.append(entry.path.mid(tree.root().size() + 1));
            // The handle given to the visitor is the folder that directly holds the entry, which
            // is what lets a visitor act on the entry through it.
            EXPECT_EQ(parent.path() + QLatin1Char('/') + entry.name, entry.path);
            // The folder "skip" itself is still visited; only never.txt inside it is left out.
            return entry.name == QLatin1String("skip") ? WalkStep::skipChildren : WalkStep::proceed;
        });
    EXPECT_TRUE(opened);
    // The file system decides the order of entries within a folder, so the list is sorted before
    // it is compared.
    seen.sort();
    // "top/link" is reported as an entry but not entered, so inner.txt appears only once, and
    // "top" itself is not passed to the visitor.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("top/a"), QStringLiteral("top/a/inner.txt"),
                                 QStringLiteral("top/link"), QStringLiteral("top/skip")}));

    int visits = 0;
    FileTreeWalker::walk(tree.path(QStringLiteral("top")), {}, [&](const FileEntry&, const DirectoryHandle&) {
        ++visits;
        return WalkStep::stop;
    });
    // The tree holds more entries, so one visit means that stop ends the whole walk.
    EXPECT_EQ(visits, 1);
    // A root that is a link can't be walked, and the return value tells this apart from an empty
    // folder.
    EXPECT_FALSE(
        FileTreeWalker::walk(tree.path(QStringLiteral("top/link")), {},
                             [](const FileEntry&, const DirectoryHandle&) { return WalkStep::proceed; }));
}

TEST(FileTreeWalkerTest, AVisitorMayRemoveWhatItVisits)
{
    TreeFixture tree;
    tree.makeFile(QStringLiteral("top/sub/x"), 10);
    tree.makeFile(QStringLiteral("top/y"), 5);
    std::int64_t removed = 0;
    FileTreeWalker::walk(tree.path(QStringLiteral("top")), {},
                         [&](const FileEntry& entry, const DirectoryHandle& parent) {
                             // Removing "sub" takes x with it, so the walker is told to proceed
                             // into a folder that is already gone and must still reach the
                             // remaining entries.
                             removed += FileRemover::removeEntry(parent, entry).removedBytes;
                             return WalkStep::proceed;
                         });
    // 10 bytes for x, counted with its folder, and 5 for y.
    EXPECT_EQ(removed, 15);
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
    EXPECT_EQ(PathProbe::state(tree.path(QStringLiteral("good"))), PathState::exists);
    // The link itself is there, but its target is not, and the target is what counts.
    EXPECT_EQ(PathProbe::state(tree.path(QStringLiteral("broken"))), PathState::missing);
    EXPECT_EQ(PathProbe::state(tree.path(QStringLiteral("to-broken"))), PathState::missing);
    // The two links point at each other, so following them never reaches a file; that counts as
    // missing.
    EXPECT_EQ(PathProbe::state(tree.path(QStringLiteral("loop-a"))), PathState::missing);
}

} // namespace
