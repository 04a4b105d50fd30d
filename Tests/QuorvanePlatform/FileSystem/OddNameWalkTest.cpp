/*
 * Checks that file names which are not valid text keep their exact bytes through both tree walkers
 * and through DirectoryHandle. The names and their siblings come from OddNames. The walk test
 * creates them by raw system calls in a folder with an odd name and compares the byte paths that
 * each walker reports. The second test looks up single paths and makes sure that a similar name is
 * not taken for the one asked for.
 */
#include "DirectoryHandle.h"
#include "FileTreeWalker.h"
#include "ParallelTreeWalker.h"

#include "OddNamesFixture.h"
#include "TreeFixture.h"

#include <QMutex>

#include <set>

using namespace zelvix::platform;
using namespace zelvix::test;

namespace {

// Some names have no sibling, and an empty one must not put the bare folder into the set.
std::set<QByteArray> expectedPaths(const QString& folder)
{
    std::set<QByteArray> paths;
    for (const OddNames::Name& n : OddNames::all()) {
        paths.insert(OddNames::pathIn(folder, n.name));
        if (!n.sibling.isEmpty())
            paths.insert(OddNames::pathIn(folder, n.sibling));
    }
    return paths;
}

} // namespace

TEST(OddNameWalkTest, BothWalkersCarryEachEntrysOwnBytesThroughAnOddFolder)
{
    TreeFixture tree;
    // The folder itself is not text either, so the bytes must travel down the walk.
    const QByteArray folderName = QByteArrayLiteral("old\xff");
    // The text form can't hold the byte 0xff, so turning this string back into bytes need not give
    // the real folder name. That is why folderBytes is kept beside it.
    const QString folder = tree.root() + QLatin1Char('/') + QFile::decodeName(folderName);
    ASSERT_EQ(::mkdir((QFile::encodeName(tree.root()) + '/' + folderName).constData(), 0755), 0);
    const QByteArray folderBytes = QFile::encodeName(tree.root()) + '/' + folderName;
    for (const OddNames::Name& n : OddNames::all()) {
        for (const QByteArray& name : {n.name, n.sibling}) {
            if (name.isEmpty())
                continue;
            // Opened by its raw bytes, since a QFile would send the name through text and could
            // create a different file.
            const int fd = ::open((folderBytes + '/' + name).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            ASSERT_GE(fd, 0);
            ::close(fd);
        }
    }
    std::set<QByteArray> expected;
    // Replaces the folder part made from text with the real bytes. The cut uses the length of the
    // text form's bytes, which may differ: in UTF-8 the one byte 0xff can come back as the three
    // of the replacement character.
    for (const QByteArray& p : expectedPaths(folder))
        expected.insert(folderBytes + p.mid(QFile::encodeName(folder).size()));

    std::set<QByteArray> serial;
    FileTreeWalker::walk(tree.root(), {}, [&](const FileEntry& entry, const DirectoryHandle& parent) {
        // The path must be built from the parent's bytes and the entry's own, or one detour
        // through text would spoil everything below it.
        EXPECT_EQ(entry.nativePath, parent.nativePath().child(entry.nativeName));
        // The odd folder is visited too, but the expected set holds files only.
        if (entry.isRegularFile())
            serial.insert(entry.nativePath.bytes());
        return WalkStep::proceed;
    });
    EXPECT_EQ(serial, expected);

    // The visitor may run on several threads at once, and std::set can't take inserts from them
    // without a lock.
    QMutex mutex;
    std::set<QByteArray> parallel;
    ParallelTreeWalker::walk(tree.root(), {}, [&](const FileEntry& entry, const DirectoryHandle&) {
        if (entry.isRegularFile()) {
            QMutexLocker lock(&mutex);
            parallel.insert(entry.nativePath.bytes());
        }
        return WalkStep::proceed;
    }, 3);
    EXPECT_EQ(parallel, expected);
}

TEST(OddNameWalkTest, DescribeAndOpenFindTheFileOfTheseBytesNotItsSibling)
{
    TreeFixture tree;
    // Each file holds its own name, so its size tells it from its (longer) sibling.
    OddNames::plant(tree.root(), [](const QByteArray& name) { return name; });
    for (const OddNames::Name& n : OddNames::all()) {
        const NativePath path(OddNames::pathIn(tree.root(), n.name));
        const auto entry = DirectoryHandle::describe(path);
        ASSERT_TRUE(entry) << n.name.toHex().toStdString();
        EXPECT_EQ(entry->nativeName, n.name);
        EXPECT_EQ(entry->nativePath, path);
        // The content is the name itself, so a size equal to the name's length shows that the
        // right file was described and not its sibling.
        EXPECT_EQ(entry->sizeBytes, n.name.size());
    }
    // A path that is gone is not described, even when its text form names a file.
    const NativePath gone(OddNames::pathIn(tree.root(), QByteArrayLiteral("gone\xff.txt")));
    // Creates a file under the text form of the missing name, so a lookup that fell back to text
    // would find it and fail the next check.
    OddNames::writeFile(tree.root(), OddNames::lossySibling(gone.fileName()), "sibling");
    EXPECT_FALSE(DirectoryHandle::describe(gone));

    const QByteArray dirName = QByteArrayLiteral("dir\xfe");
    ASSERT_EQ(::mkdir(OddNames::pathIn(tree.root(), dirName).constData(), 0755), 0);
    const DirectoryHandle dir = DirectoryHandle::open(NativePath(OddNames::pathIn(tree.root(), dirName)));
    ASSERT_TRUE(dir.isOpen());
    EXPECT_EQ(dir.nativePath().fileName(), dirName);
    EXPECT_EQ(dir.self()->nativeName, dirName);
    // A path ending in ".." would lead back to the tree's root, which exists, but it is refused.
    EXPECT_FALSE(DirectoryHandle::open(NativePath(OddNames::pathIn(tree.root(), dirName + "/.."))).isOpen());
}
