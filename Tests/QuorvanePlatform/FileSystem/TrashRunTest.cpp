#include "TreeFixture.h"

#include "ByteListing.h"
#include "PrivateMountNamespace.h"

#include "CountedInodes.h"
#include "DirectoryHandle.h"
#include "TrashService.h"
#include "linux/FreedesktopTrash.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <unistd.h>

using namespace zelvix::platform;
using zelvix::test::TreeFixture;

namespace {

void link(const TreeFixture& tree, const QString& from, const QString& to)
{
    ASSERT_EQ(::link(QFile::encodeName(tree.path(from)).constData(), QFile::encodeName(tree.path(to)).constData()), 0);
}

RemovalCandidate listed(const TreeFixture& tree, const QString& relative)
{
    return *RemovalCandidate::listed(NativePath::fromText(tree.path(relative)));
}

QStringList recordedPaths(const TreeFixture& tree)
{
    QStringList paths;
    const QDir info(tree.path(QStringLiteral("data/Trash/info")));
    for (const QString& name : info.entryList(QDir::Files)) {
        QFile record(info.filePath(name));
        if (!record.open(QIODevice::ReadOnly))
            continue;
        for (const QByteArray& line : record.readAll().split('\n')) {
            if (line.startsWith("Path="))
                paths << QString::fromUtf8(QByteArray::fromPercentEncoding(line.mid(5))).mid(tree.root().size() + 1);
        }
    }
    paths.sort();
    return paths;
}

} // namespace

// One run of moves: a file linked into two listed folders, and a file listed under two of
// its names, each count once; an item that stayed counts nothing and leaves its files to
// count with a later item that goes.
TEST(TrashRunTest, ARunCountsEachFileOnceAndOnlyWhatMoved)
{
    TreeFixture tree;
    FreedesktopTrash trash(tree.path(QStringLiteral("data/Trash")));
    tree.makeFile(QStringLiteral("home/a/shared.bin"), 1000);
    tree.makeFile(QStringLiteral("home/a/own.bin"), 10);
    tree.makeDir(QStringLiteral("home/b"));
    link(tree, QStringLiteral("home/a/shared.bin"), QStringLiteral("home/b/shared.bin"));
    tree.makeFile(QStringLiteral("home/b/own.bin"), 20);
    tree.makeFile(QStringLiteral("home/x.bin"), 300);
    link(tree, QStringLiteral("home/x.bin"), QStringLiteral("home/y.bin"));
    tree.makeFile(QStringLiteral("home/c/held.bin"), 4000);
    tree.makeDir(QStringLiteral("home/d"));
    link(tree, QStringLiteral("home/c/held.bin"), QStringLiteral("home/d/held.bin"));

    std::vector<RemovalCandidate> items;
    for (const char* relative : {"home/a", "home/b", "home/x.bin", "home/y.bin", "home/c", "home/d"})
        items.push_back(listed(tree, QString::fromLatin1(relative)));
    // "c" is no longer as listed (its date differs): it stays, and its file is not counted.
    items[4].modified = {};
    // What each counts: the blocks of its files and folders, each file once over the run.
    const auto blocks = [&](const char* relative) { return tree.blocks(QString::fromLatin1(relative)); };
    const std::vector<std::int64_t> expected{
        blocks("home/a/shared.bin") + blocks("home/a/own.bin") + blocks("home/a"),
        blocks("home/b/own.bin") + blocks("home/b"),
        blocks("home/x.bin"),
        0,
        0,
        blocks("home/d/held.bin") + blocks("home/d")};

    CountedInodes run;
    std::vector<std::int64_t> figures;
    for (const RemovalCandidate& item : items)
        figures.push_back(trash.moveIfUnchanged(item, run).removedBytes);
    EXPECT_EQ(figures, expected);
    EXPECT_TRUE(tree.has(QStringLiteral("home/c/held.bin")));
    EXPECT_FALSE(tree.has(QStringLiteral("home/d")));
}

// A folder holding a bind mount, where the Trash refuses it whole, goes piece by piece: what
// lies beside the way to the mount goes (each piece with a record of where it was), the way
// and the mount stay, and the mounted folder's files stay byte for byte.
TEST(TrashRunTest, AFolderHoldingAMountMovesUpToTheMount)
{
    if (!zelvix::test::inPrivateMountNamespace())
        return;
    TreeFixture tree;
    tree.makeFile(QStringLiteral("Documents/thesis.odt"), 4096);
    tree.makeFile(QStringLiteral("home/project/notes.txt"), 100);
    tree.makeFile(QStringLiteral("home/project/build/out.o"), 2000);
    tree.makeFile(QStringLiteral("home/project/deps/lib.a"), 300);
    tree.makeDir(QStringLiteral("home/project/deps/docs"));
    link(tree, QStringLiteral("home/project/notes.txt"), QStringLiteral("home/project/deps/notes.txt"));
    const auto mount = zelvix::test::ScopedMount::bind(tree.path(QStringLiteral("Documents")),
                                                       tree.path(QStringLiteral("home/project/deps/docs")));
    ASSERT_TRUE(mount.isMounted());
    const QStringList documents = zelvix::test::inodeListing(tree.path(QStringLiteral("Documents")));
    FreedesktopTrash trash(tree.path(QStringLiteral("data/Trash")));
    const std::int64_t blocks = tree.blocks(QStringLiteral("home/project/notes.txt")) +
                                tree.blocks(QStringLiteral("home/project/build/out.o")) +
                                tree.blocks(QStringLiteral("home/project/build")) +
                                tree.blocks(QStringLiteral("home/project/deps/lib.a"));

    const RemovalResult moved = trash.moveIfUnchanged(listed(tree, QStringLiteral("home/project")));
    EXPECT_FALSE(moved.removed);
    EXPECT_EQ(moved.leftAtMounts, 1);
    EXPECT_EQ(moved.failures, 0);
    EXPECT_EQ(moved.removedItems, 4);
    // notes.txt and its second link inside the item count once.
    EXPECT_EQ(moved.removedBytes, blocks);
    EXPECT_EQ(zelvix::test::byteListing(tree.path(QStringLiteral("home/project"))),
              QStringList({QStringLiteral("d deps"), QStringLiteral("d deps/docs"),
                           QStringLiteral("f deps/docs/thesis.odt 4096 ") +
                               zelvix::test::byteListing(tree.path(QStringLiteral("Documents")))[0].section(' ', 3)}));
    EXPECT_EQ(zelvix::test::inodeListing(tree.path(QStringLiteral("Documents"))), documents);
    EXPECT_EQ(recordedPaths(tree),
              (QStringList{QStringLiteral("home/project/build"), QStringLiteral("home/project/deps/lib.a"),
                           QStringLiteral("home/project/deps/notes.txt"), QStringLiteral("home/project/notes.txt")}));
}

// The listing reads each trash folder once: every item with its record, a folder measured as
// a removal counts, a file linked into two items counted with the first only, and a folder
// mounted into the Trash measuring nothing of what it shows.
TEST(TrashRunTest, TheListingMeasuresEachFileOnceAndStopsAtMounts)
{
    if (!zelvix::test::inPrivateMountNamespace())
        return;
    TreeFixture tree;
    tree.makeFile(QStringLiteral("Documents/kept.txt"), 5000);
    tree.makeFile(QStringLiteral("Trash/files/one.bin"), 100);
    tree.makeFile(QStringLiteral("Trash/files/folder/a.bin"), 200);
    tree.makeFile(QStringLiteral("Trash/files/folder/.hidden"), 30);
    link(tree, QStringLiteral("Trash/files/one.bin"), QStringLiteral("Trash/files/folder/one.bin"));
    tree.makeDir(QStringLiteral("Trash/files/mounted"));
    tree.makeFile(QStringLiteral("Trash/info/one.bin.trashinfo"), 60);
    tree.makeFile(QStringLiteral("Trash/info/folder.trashinfo"), 70);
    const auto mount = zelvix::test::ScopedMount::bind(tree.path(QStringLiteral("Documents")),
                                                       tree.path(QStringLiteral("Trash/files/mounted")));
    ASSERT_TRUE(mount.isMounted());

    std::vector<TrashEntry> entries = TrashService::entriesOf({tree.path(QStringLiteral("Trash")), QString()});
    std::sort(entries.begin(), entries.end(),
              [](const TrashEntry& a, const TrashEntry& b) { return a.item.path < b.item.path; });
    ASSERT_EQ(entries.size(), 3u);
    const std::int64_t folder = entries[0].item.measuredBytes;
    const std::int64_t one = entries[2].item.measuredBytes;
    // Whichever of the two the listing met first counts the shared file.
    EXPECT_TRUE((folder == 230 && one == 100) || (folder == 330 && one == 0)) << folder << " " << one;
    EXPECT_EQ(entries[1].item.measuredBytes, 0);
    EXPECT_EQ(TrashService::measuredTotal(entries), 330);
    ASSERT_TRUE(entries[0].record && entries[2].record);
    EXPECT_EQ(entries[0].record->sizeBytes, 70);
    EXPECT_EQ(entries[2].record->sizeBytes, 60);
    EXPECT_FALSE(entries[1].record.has_value());
}
