#include "DirectoryHandle.h"
#include "FileDigest.h"
#include "FileSystemError.h"
#include "RegularFile.h"
#include "SystemErrorText.h"
#include "TreeFixture.h"
#include "linux/ProcessToolRunner.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <random>

#include <sys/stat.h>
#include <sys/wait.h>

namespace {

using namespace zelvix::platform;
using zelvix::test::TreeFixture;

QByteArray randomBytes(qsizetype size, unsigned seed)
{
    std::mt19937 random(seed);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(random() & 0xff);
    return bytes;
}

QString writeFile(const TreeFixture& tree, const QString& name, const QByteArray& content)
{
    QFile file(tree.path(name));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    return file.fileName();
}

// The first word a checksum tool prints for `path`.
QString toolDigest(const QString& tool, const QString& path)
{
    ProcessToolRunner runner;
    ToolRequest request;
    request.executable = tool;
    request.arguments = {path};
    const ToolResult result = runner.run(request);
    EXPECT_TRUE(result.launched) << tool.toStdString();
    return QString::fromLatin1(result.standardOutput.split(' ').value(0));
}

RegularFile::Options options(bool noFollow, bool keepAccessTime, std::optional<FileIdentity> expected = {})
{
    RegularFile::Options result;
    result.noFollow = noFollow;
    result.keepAccessTime = keepAccessTime;
    result.expected = expected;
    return result;
}

// The errno a failing call threw, or 0 when it did not throw.
int thrownErrno(const std::function<void()>& call)
{
    try {
        call();
    } catch (const FileSystemError& error) {
        return error.errorNumber();
    }
    return 0;
}

TEST(FileDigestTest, MatchesTheCoreutilsAtPieceBoundaries)
{
    TreeFixture tree;
    for (const qsizetype size : {qsizetype(0), qsizetype(65536), qsizetype(65537)}) {
        SCOPED_TRACE(size);
        const QByteArray content = randomBytes(size, unsigned(size) + 7);
        const QString path = writeFile(tree, QStringLiteral("f%1.bin").arg(size), content);
        EXPECT_EQ(FileDigest::sha256(path), toolDigest(QStringLiteral("/usr/bin/sha256sum"), path));
        EXPECT_EQ(FileDigest::md5(path), toolDigest(QStringLiteral("/usr/bin/md5sum"), path));
        EXPECT_EQ(FileDigest::ofBytes(FileDigest::Algorithm::sha256, content), FileDigest::sha256(path));
    }
    EXPECT_EQ(FileDigest::ofBytes(FileDigest::Algorithm::md5, QByteArrayView("abc")),
              QStringLiteral("900150983cd24fb0d6963f7d28e17f72"));
    // The digests' own bytes are what the text spells.
    EXPECT_EQ(FileDigest::bytesOfBytes(FileDigest::Algorithm::md5, QByteArrayView("abc")).toHex(),
              QByteArray("900150983cd24fb0d6963f7d28e17f72"));
    const QString path = writeFile(tree, QStringLiteral("abc"), "abc");
    RegularFile abc = RegularFile::open(path);
    EXPECT_EQ(FileDigest::bytesOfFile(FileDigest::Algorithm::sha256, abc).toHex(),
              QByteArray("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
}

// A digest over an open file covers what is left after the caller's own read.
TEST(FileDigestTest, AnOpenFileIsDigestedFromItsPosition)
{
    TreeFixture tree;
    const QByteArray content = randomBytes(100000, 3);
    const QString path = writeFile(tree, QStringLiteral("f.bin"), content);
    RegularFile file = RegularFile::open(path);
    EXPECT_EQ(file.readUpTo(16384), content.left(16384));
    EXPECT_EQ(FileDigest::ofFile(FileDigest::Algorithm::sha256, file),
              FileDigest::ofBytes(FileDigest::Algorithm::sha256, content.mid(16384)));
}

TEST(RegularFileTest, ReadsBoundedAndWhole)
{
    TreeFixture tree;
    const QByteArray content = randomBytes(200000, 11);
    const QString path = writeFile(tree, QStringLiteral("f.bin"), content);
    RegularFile file = RegularFile::open(path);
    EXPECT_EQ(file.size(), 200000);
    EXPECT_EQ(file.readUpTo(10), content.left(10));
    EXPECT_EQ(file.readUpTo(1'000'000), content.mid(10));
    EXPECT_EQ(file.readUpTo(10), QByteArray());
    EXPECT_EQ(RegularFile::open(path).readUpTo(0), QByteArray());
}

// A path's file opened by its name in its open folder, as a reader of many files of one
// folder opens them.
RegularFile openInParent(const QString& path, const RegularFile::Options& options)
{
    const NativePath native = NativePath::fromText(path);
    const DirectoryHandle folder = DirectoryHandle::open(native.parentPath());
    return RegularFile::openIn(folder, native.fileName(), options);
}

// Only regular files open, by path or by name in an open folder; everything else throws at
// once with the system's own text.
TEST(RegularFileTest, RefusesWhatIsNotARegularFile)
{
    TreeFixture tree;
    const QString fifo = tree.path(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString file = tree.makeFile(QStringLiteral("real.txt"), 5);
    const QString link = tree.makeLink(QStringLiteral("link.txt"), file);

    struct Case
    {
        QString path;
        RegularFile::Options options;
        int expected;
    };
    const Case cases[] = {
        {tree.path(QStringLiteral("missing")), {}, ENOENT},
        {fifo, {}, EINVAL},
        {fifo, options(true, true), EINVAL},
        {QStringLiteral("/dev/null"), {}, EINVAL},
        {tree.root(), {}, EISDIR},
        {link, options(true, false), ELOOP},
        {link, {}, 0},
        {file, options(true, true), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        EXPECT_EQ(thrownErrno([&] { RegularFile::open(c.path, c.options); }), c.expected);
        EXPECT_EQ(thrownErrno([&] { openInParent(c.path, c.options); }), c.expected);
    }
    // In a folder that could not be opened, nothing is there.
    EXPECT_EQ(thrownErrno([&] { RegularFile::openIn(DirectoryHandle(), "real.txt", {}); }), ENOENT);
    const RegularFile inFolder = openInParent(file, options(true, true));
    EXPECT_EQ(inFolder.path(), file);
    EXPECT_EQ(inFolder.identity(), RegularFile::open(file).identity());
    try {
        RegularFile::open(fifo);
        ADD_FAILURE() << "a FIFO opened";
    } catch (const FileSystemError& error) {
        EXPECT_EQ(error.description(), systemErrorText(EINVAL));
        EXPECT_EQ(error.path(), fifo);
    }
    EXPECT_THROW(FileDigest::sha256(fifo), FileSystemError);
}

// A file swapped in at the path after it was listed is never read.
TEST(RegularFileTest, RefusesASwappedInode)
{
    TreeFixture tree;
    const QString path = writeFile(tree, QStringLiteral("f.txt"), "first");
    const FileIdentity listed = RegularFile::open(path).identity();
    EXPECT_EQ(RegularFile::open(path, options(false, false, listed)).readUpTo(100), QByteArray("first"));

    const DirectoryHandle folder = DirectoryHandle::open(tree.root());
    EXPECT_EQ(RegularFile::openIn(folder, "f.txt", options(false, false, listed)).readUpTo(100), QByteArray("first"));

    const QString other = writeFile(tree, QStringLiteral("other.txt"), "second");
    ASSERT_EQ(::rename(QFile::encodeName(other).constData(), QFile::encodeName(path).constData()), 0);
    EXPECT_EQ(thrownErrno([&] { RegularFile::open(path, options(false, false, listed)); }), ENOENT);
    EXPECT_EQ(thrownErrno([&] { RegularFile::openIn(folder, "f.txt", options(false, false, listed)); }), ENOENT);
}

TEST(RegularFileTest, KeepsTheAccessDate)
{
    TreeFixture tree;
    const QString path = writeFile(tree, QStringLiteral("f.txt"), "content");
    // Both dates days in the past, so a plain read under relatime would move the access date.
    struct timespec times[2] = {{1577923200, 0}, {1577836800, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    EXPECT_EQ(RegularFile::open(path, options(false, true)).readUpTo(100), QByteArray("content"));
    struct stat st
    {
    };
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_atim.tv_sec, 1577923200);
}

// Only a file's owner may keep its access date; another user's file still opens. Root may
// do anything, so a child gives it up first.
TEST(RegularFileTest, AnotherUsersFileOpensWithoutKeepingTheAccessDate)
{
    TreeFixture tree;
    QString path = QStringLiteral("/etc/passwd");
    if (::geteuid() == 0) {
        ASSERT_EQ(::chmod(QFile::encodeName(tree.root()).constData(), 0755), 0);
        path = writeFile(tree, QStringLiteral("roots.txt"), "root's");
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0644), 0);
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(2);
        try {
            ::_exit(RegularFile::open(path, options(false, true)).readUpTo(4).isEmpty() ? 3 : 0);
        } catch (const FileSystemError&) {
            ::_exit(4);
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

} // namespace
