// Where the shredder stops: mounts inside or at an item, content it cannot reach in place, and
// what it says when it fails after part of an item is gone. Mounts are made in a private mount
// namespace; the copy-on-write case runs on a btrfs loop image.

#include "FileShredder.h"
#include "file-tools/FileShredderError.h"
#include "file-tools/FileShredderPresenter.h"
#include "LoopFileSystem.h"
#include "PrivateMountNamespace.h"
#include "ShredderTestSupport.h"

#include <QDirIterator>
#include <QProcess>

#include <map>

#include <fcntl.h>
#include <sys/mount.h>

using namespace zelvix;
using namespace zelvix::test;

using zelvix::platform::NativePath;

namespace {

NativePath native(const QString& path)
{
    return NativePath::fromText(path);
}

/// Every file below `folder` with its content, read through mounts: what must not change.
std::map<QString, QByteArray> contentsBelow(const QString& folder)
{
    std::map<QString, QByteArray> contents;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        contents[path] = ShredderTree::read(path);
    }
    return contents;
}

/// The description a shredding call throws, empty when it does not throw.
QString failureOf(const QString& path, ShredMode mode, platform::ShreddingOperations& operations)
{
    try {
        FileShredder::shredItem(native(path), mode, operations);
    } catch (const UserFacingError& error) {
        return error.description();
    }
    return {};
}

} // namespace

// A folder holding a bind mount of another folder or of a single file, and an item that is
// itself such a mount: each is refused before one byte is written anywhere, and the mounted
// places (a stand-in of a protected file among them) keep every byte.
TEST(FileShredderBoundariesTest, MountsInsideOrAtAnItemAreRefusedBeforeAnythingIsWritten)
{
    if (!inPrivateMountNamespace())
        return;
    ShredderTree tree;
    tree.file("elsewhere/documents/thesis.txt", QByteArray(70000, 't'));
    tree.file("elsewhere/passwd", "root:x:0:0:root:/root:/bin/bash\n");
    tree.file("box/a.txt", QByteArray(1000, 'a'));
    tree.file("box/inner/b.txt", QByteArray(2000, 'b'));
    tree.folder("box/inner/bound");
    tree.file("box/standin", "");
    const auto folderMount = ScopedMount::bind(tree.path("elsewhere/documents"), tree.path("box/inner/bound"));
    const auto fileMount = ScopedMount::bind(tree.path("elsewhere/passwd"), tree.path("box/standin"));
    ASSERT_TRUE(folderMount.isMounted() && fileMount.isMounted());
    const auto before = contentsBelow(tree.root());

    platform::ShreddingOperations& operations = platform::ShreddingOperations::system();
    for (const char* queued : {"box", "box/inner/bound", "box/standin"}) {
        for (const ShredMode mode : {ShredMode::quickForce, ShredMode::militaryDoD}) {
            SCOPED_TRACE(std::string(queued) + " " + ShredModes::rawValue(mode).toStdString());
            EXPECT_FALSE(failureOf(tree.path(QString::fromLatin1(queued)), mode, operations).isEmpty());
            EXPECT_EQ(contentsBelow(tree.root()), before);
        }
    }
}

// A folder is judged whole first: a file in it whose content has other names refuses the
// overwriting modes before any of its entries is touched, whichever order they are listed in.
TEST(FileShredderBoundariesTest, AFolderIsRefusedWholeBeforeAnyEntryGoes)
{
    ShredderTree tree;
    tree.file("outside.txt", "shared");
    for (const char* name : {"box/a.txt", "box/b/c.txt", "box/y.txt"})
        tree.file(QString::fromLatin1(name), "own content");
    tree.hardLink("box/b/linked.txt", tree.path("outside.txt"));
    const auto before = contentsBelow(tree.root());
    EXPECT_EQ(failureOf(tree.path("box"), ShredMode::secureZero, platform::ShreddingOperations::system()),
              FileShredderError(FileShredderError::sharedByOtherNames).description());
    EXPECT_EQ(contentsBelow(tree.root()), before);
}

// A failure after part of an item went says so; a file whose overwrite failed keeps its mode.
TEST(FileShredderBoundariesTest, AFailureMidwaySaysThePartThatIsGone)
{
    ShredderTree tree;
    const QString file = tree.file("box/kept.bin", QByteArray(5000, 'k'));
    ScriptedOperations operations;
    operations.removalsFail = true;
    bool partly = false;
    EXPECT_THROW(FileShredder::shredItem(native(file), ShredMode::secureZero, operations, &partly),
                 platform::FileSystemError);
    EXPECT_TRUE(partly);
    const QStringList left = ShredderTree::names(tree.path("box"));
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(ShredderTree::read(tree.path("box/" + left.front())), QByteArray(5000, '\0'));
    EXPECT_EQ(FileShredderPresenter::partialFailureMessage(QStringLiteral("/x/kept.bin"), QStringLiteral("why")),
              QStringLiteral("Shredded only part of /x/kept.bin, the rest stays: why"));

    // Nothing gone yet: the plain failure, and the mode stays too.
    const QString locked = tree.file("locked.bin", QByteArray(10, 'l'));
    ::chmod(QFile::encodeName(locked).constData(), 0604);
    operations.removalsFail = false;
    operations.unwritable = {QStringLiteral("locked.bin")};
    EXPECT_THROW(FileShredder::shredItem(native(locked), ShredMode::secureZero, operations, &partly), FileShredderError);
    EXPECT_FALSE(partly);
    EXPECT_EQ(ShredderTree::mode(locked), 0604u);
}

// A sparse file is written over its blocks only: its holes stay holes, the disk does not fill.
TEST(FileShredderBoundariesTest, SparseFilesAreWrittenOverTheirBlocksOnly)
{
    ShredderTree tree;
    QString file = tree.path("sparse.img");
    const int fd = ::open(QFile::encodeName(file).constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(fd, 0);
    const QByteArray data(65536, 'd');
    constexpr off_t far = off_t(64) << 30;
    ASSERT_EQ(::pwrite(fd, data.constData(), size_t(data.size()), 0), data.size());
    ASSERT_EQ(::pwrite(fd, data.constData(), size_t(data.size()), far), data.size());
    ::close(fd);
    const int probe = ::open(QFile::encodeName(file).constData(), O_RDONLY | O_CLOEXEC);
    const off_t secondData = ::lseek(probe, 65536, SEEK_DATA);
    ::close(probe);
    if (secondData != far)
        GTEST_SKIP() << "this file system does not tell holes from data";

    for (const ShredMode mode : {ShredMode::secureZero, ShredMode::militaryDoD}) {
        SCOPED_TRACE(ShredModes::rawValue(mode).toStdString());
        ScriptedOperations operations;
        operations.removalsFail = true;
        EXPECT_FALSE(failureOf(file, mode, operations).isEmpty());
        const int passes = mode == ShredMode::secureZero ? 1 : 3;
        EXPECT_EQ(operations.events().filter(QStringLiteral("write ")).size(), 2 * passes);
        const QStringList left = ShredderTree::names(tree.root());
        ASSERT_EQ(left.size(), 1);
        file = tree.path(left.front());
        if (mode == ShredMode::secureZero) {
            QFile in(file);
            ASSERT_TRUE(in.open(QIODevice::ReadOnly));
            EXPECT_EQ(in.read(65536), QByteArray(65536, '\0'));
            ASSERT_TRUE(in.seek(far));
            EXPECT_EQ(in.read(65536), QByteArray(65536, '\0'));
        }
    }
}

// On a copy-on-write file system, and for a reflinked copy, overwriting cannot reach the old
// blocks: the overwriting modes say so and leave the file (its marker stays in the image, as
// the message says); the plain removal still goes.
TEST(FileShredderBoundariesTest, CopyOnWriteContentIsNeverCalledShredded)
{
    if (!inPrivateMountNamespace())
        return;
    if (!QFileInfo::exists(QStringLiteral("/usr/sbin/mkfs.btrfs")))
        GTEST_SKIP() << "mkfs.btrfs is not installed (scripts/bootstrap installs btrfs-progs)";
    ShredderTree tree;
    const LoopFileSystem disk(tree.root(), {QStringLiteral("/usr/sbin/mkfs.btrfs"), QStringLiteral("-q"), QStringLiteral("-f")},
                              128 << 20);
    ASSERT_TRUE(disk.isMounted());
    const QByteArray plainMarker = "ZELVIX-PLAIN-" + QByteArray::number(::getpid()) + "-MARKER";
    const QByteArray cloneMarker = "ZELVIX-CLONE-" + QByteArray::number(::getpid()) + "-MARKER";
    tree.file(QStringLiteral("mnt/plain.txt"), plainMarker.repeated(4000));
    tree.file(QStringLiteral("mnt/original.txt"), cloneMarker.repeated(4000));
    ASSERT_EQ(QProcess::execute(QStringLiteral("/usr/bin/cp"), {QStringLiteral("--reflink=always"), disk.path(QStringLiteral("original.txt")), disk.path(QStringLiteral("clone.txt"))}), 0);
    ASSERT_TRUE(disk.imageHolds(plainMarker) && disk.imageHolds(cloneMarker));

    const QString refused = FileShredderError(FileShredderError::contentNotReachable).description();
    for (const char* name : {"plain.txt", "clone.txt"}) {
        for (const ShredMode mode : {ShredMode::secureZero, ShredMode::militaryDoD}) {
            SCOPED_TRACE(std::string(name) + " " + ShredModes::rawValue(mode).toStdString());
            const QString path = disk.path(QString::fromLatin1(name));
            const QByteArray before = ShredderTree::read(path);
            EXPECT_EQ(failureOf(path, mode, platform::ShreddingOperations::system()), refused);
            EXPECT_EQ(ShredderTree::read(path), before);
        }
    }
    EXPECT_TRUE(disk.imageHolds(plainMarker));
    // Removing the name claims nothing about the blocks, and still works here.
    FileShredder::shredItem(native(disk.path(QStringLiteral("plain.txt"))), ShredMode::quickForce);
    EXPECT_FALSE(ShredderTree::present(disk.path(QStringLiteral("plain.txt"))));
}
