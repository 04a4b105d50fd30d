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

namespace {

/// How often `marker` appears in the image file, once everything written reached it.
qsizetype markersIn(const QString& image, const QByteArray& marker)
{
    ::sync();
    QFile file(image);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.readAll().count(marker);
}

QByteArray markerNamed(const char* name)
{
    return "ZELVIX-" + QByteArray(name) + '-' + QByteArray::number(::getpid()) + "-MARKER";
}

/// A mount made by running a tool (a FUSE daemon), detached again when this goes.
class ToolMount
{
public:
    ToolMount(const QString& tool, const QStringList& arguments, const QString& target) : m_target(target)
    {
        QDir().mkpath(target);
        m_mounted = QProcess::execute(tool, arguments + QStringList{target}) == 0;
    }
    ~ToolMount()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_target).constData(), MNT_DETACH);
    }
    ToolMount(const ToolMount&) = delete;
    ToolMount& operator=(const ToolMount&) = delete;
    bool isMounted() const { return m_mounted; }

private:
    QString m_target;
    bool m_mounted = false;
};

/// An ext4 loop disk mounted at `folder`/mnt.
LoopFileSystem ext4Disk(const QString& folder)
{
    QDir().mkpath(folder);
    return LoopFileSystem(folder, {QStringLiteral("/usr/sbin/mkfs.ext4"), QStringLiteral("-q"), QStringLiteral("-F")}, 32 << 20);
}

struct RefusedCase
{
    const char* name;
    QString path;
    QString image;
};

// Each overwriting mode refuses the file and leaves it, and every marker copy the image held stays.
void expectRefusedEverywhere(const std::vector<RefusedCase>& cases)
{
    const QString refused = FileShredderError(FileShredderError::contentNotReachable).description();
    for (const RefusedCase& c : cases) {
        const QByteArray marker = markerNamed(c.name);
        const qsizetype before = markersIn(c.image, marker);
        ASSERT_GT(before, 0) << c.name;
        for (const ShredMode mode : {ShredMode::secureZero, ShredMode::militaryDoD}) {
            SCOPED_TRACE(std::string(c.name) + " " + ShredModes::rawValue(mode).toStdString());
            const QByteArray content = ShredderTree::read(c.path);
            EXPECT_EQ(failureOf(c.path, mode, platform::ShreddingOperations::system()), refused);
            EXPECT_EQ(ShredderTree::read(c.path), content);
            EXPECT_EQ(markersIn(c.image, marker), before);
        }
    }
}

} // namespace

// Where the file system writes in place, an overwrite leaves no marker copy in the image; a
// memory file system is overwritten too.
TEST(FileShredderBoundariesTest, InPlaceFileSystemsLoseEveryOldByte)
{
    if (!inPrivateMountNamespace())
        return;
    ShredderTree tree;
    QDir().mkpath(tree.path(QStringLiteral("memory")));
    const LoopFileSystem disk = ext4Disk(tree.path(QStringLiteral("ext4")));
    const auto memory = ScopedMount::tmpfs(tree.path(QStringLiteral("memory")));
    ASSERT_TRUE(disk.isMounted() && memory.isMounted());
    const QString image = tree.path(QStringLiteral("ext4/loop.img"));
    for (const ShredMode mode : {ShredMode::secureZero, ShredMode::militaryDoD}) {
        SCOPED_TRACE(ShredModes::rawValue(mode).toStdString());
        const QByteArray marker = markerNamed(mode == ShredMode::secureZero ? "ZERO" : "DOD");
        const QString onDisk = tree.file(QStringLiteral("ext4/mnt/secret.txt"), marker.repeated(4000));
        const QString inMemory = tree.file(QStringLiteral("memory/secret.txt"), marker.repeated(4000));
        ASSERT_EQ(markersIn(image, marker), 4000);
        EXPECT_EQ(failureOf(onDisk, mode, platform::ShreddingOperations::system()), QString());
        EXPECT_EQ(failureOf(inMemory, mode, platform::ShreddingOperations::system()), QString());
        EXPECT_FALSE(ShredderTree::present(onDisk));
        EXPECT_FALSE(ShredderTree::present(inMemory));
        EXPECT_EQ(markersIn(image, marker), 0);
    }
}

// overlayfs, its layers on one ext4 disk: a file of the lower layer would be copied up and
// written there, the lower bytes untouched; one of the upper layer is refused as well, the
// overlay not being a file system known to write in place.
TEST(FileShredderBoundariesTest, OverlayLayersAreNeverCalledShredded)
{
    if (!inPrivateMountNamespace())
        return;
    ShredderTree tree;
    QDir().mkpath(tree.path(QStringLiteral("merged")));
    const LoopFileSystem disk = ext4Disk(tree.path(QStringLiteral("layers")));
    ASSERT_TRUE(disk.isMounted());
    tree.file(QStringLiteral("layers/mnt/lower/low.txt"), markerNamed("LOWER").repeated(4000));
    QDir().mkpath(disk.path(QStringLiteral("upper")));
    QDir().mkpath(disk.path(QStringLiteral("work")));
    const QByteArray options = "lowerdir=" + QFile::encodeName(disk.path(QStringLiteral("lower"))) + ",upperdir=" +
                               QFile::encodeName(disk.path(QStringLiteral("upper"))) + ",workdir=" +
                               QFile::encodeName(disk.path(QStringLiteral("work")));
    const QByteArray merged = QFile::encodeName(tree.path(QStringLiteral("merged")));
    ASSERT_EQ(::mount("overlay", merged.constData(), "overlay", 0, options.constData()), 0) << std::strerror(errno);
    tree.file(QStringLiteral("merged/up.txt"), markerNamed("UPPER").repeated(4000));
    ASSERT_TRUE(ShredderTree::present(disk.path(QStringLiteral("upper/up.txt"))));
    const QString image = tree.path(QStringLiteral("layers/loop.img"));
    expectRefusedEverywhere({{"LOWER", tree.path(QStringLiteral("merged/low.txt")), image},
                             {"UPPER", tree.path(QStringLiteral("merged/up.txt")), image}});
    ::umount2(merged.constData(), MNT_DETACH);
}

// A FUSE file system (bindfs) may put the bytes anywhere, whatever lies beneath it: refused over
// btrfs and over ext4 alike.
TEST(FileShredderBoundariesTest, FuseFileSystemsAreNeverCalledShredded)
{
    if (!inPrivateMountNamespace())
        return;
    const QString bindfs = QStringLiteral("/usr/bin/bindfs");
    if (!QFileInfo::exists(bindfs) || !QFileInfo::exists(QStringLiteral("/dev/fuse")))
        GTEST_SKIP() << "bindfs or /dev/fuse is missing (scripts/bootstrap installs bindfs)";
    if (!QFileInfo::exists(QStringLiteral("/usr/sbin/mkfs.btrfs")))
        GTEST_SKIP() << "mkfs.btrfs is not installed (scripts/bootstrap installs btrfs-progs)";
    ShredderTree tree;
    QDir().mkpath(tree.path(QStringLiteral("btrfs")));
    const LoopFileSystem btrfs(tree.path(QStringLiteral("btrfs")),
                               {QStringLiteral("/usr/sbin/mkfs.btrfs"), QStringLiteral("-q"), QStringLiteral("-f")}, 128 << 20);
    const LoopFileSystem ext4 = ext4Disk(tree.path(QStringLiteral("ext4")));
    ASSERT_TRUE(btrfs.isMounted() && ext4.isMounted());
    tree.file(QStringLiteral("btrfs/mnt/cow.txt"), markerNamed("BTRFS").repeated(4000));
    tree.file(QStringLiteral("ext4/mnt/plain.txt"), markerNamed("EXT4").repeated(4000));
    const ToolMount overBtrfs(bindfs, {btrfs.mountPoint()}, tree.path(QStringLiteral("bind-btrfs")));
    const ToolMount overExt4(bindfs, {ext4.mountPoint()}, tree.path(QStringLiteral("bind-ext4")));
    ASSERT_TRUE(overBtrfs.isMounted() && overExt4.isMounted());
    expectRefusedEverywhere({{"BTRFS", tree.path(QStringLiteral("bind-btrfs/cow.txt")), tree.path(QStringLiteral("btrfs/loop.img"))},
                             {"EXT4", tree.path(QStringLiteral("bind-ext4/plain.txt")), tree.path(QStringLiteral("ext4/loop.img"))}});
}
