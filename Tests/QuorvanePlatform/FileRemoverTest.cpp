#include "TreeFixture.h"

#include "ByteListing.h"
#include "FileRemover.h"
#include "FolderSize.h"
#include "PrivateMountNamespace.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

using namespace zelvix::platform;
using zelvix::test::TreeFixture;

namespace {

// A file of `size` bytes that differ from any other file's, so a listing tells them apart.
QString writeFile(const TreeFixture& tree, const QString& relative, int size)
{
    const QString full = tree.path(relative);
    QDir().mkpath(QFileInfo(full).path());
    QFile file(full);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray bytes = relative.toUtf8();
    bytes = bytes.repeated(size / bytes.size() + 1).left(size);
    file.write(bytes);
    return full;
}

void hardLink(const TreeFixture& tree, const QString& from, const QString& to)
{
    QDir().mkpath(QFileInfo(tree.path(to)).path());
    ASSERT_EQ(::link(QFile::encodeName(tree.path(from)).constData(), QFile::encodeName(tree.path(to)).constData()), 0);
}

TEST(FileRemoverTest, RemovesAFolderWithEverythingAndCountsWhatWent)
{
    TreeFixture tree;
    tree.makeWrittenFile(QStringLiteral("victim/a"), 100);
    tree.makeWrittenFile(QStringLiteral("victim/sub/.hidden"), 23);
    tree.makeDir(QStringLiteral("victim/empty"));
    // The blocks the disk gets back: both files' and the three folders'.
    std::int64_t blocks = 0;
    for (const char* entry : {"victim/a", "victim/sub/.hidden", "victim/sub", "victim/empty", "victim"})
        blocks += tree.blocks(QString::fromUtf8(entry));
    ASSERT_GT(blocks, 123);
    const RemovalResult result = FileRemover::remove(tree.path(QStringLiteral("victim")));
    EXPECT_TRUE(result.removed);
    EXPECT_EQ(result.removedBytes, blocks);
    EXPECT_EQ(result.removedItems, 5); // a, .hidden, sub, empty and victim itself
    EXPECT_EQ(result.failures, 0);
    EXPECT_FALSE(tree.has(QStringLiteral("victim")));
}

TEST(FileRemoverTest, NeverFollowsALinkOutOfTheFolder)
{
    TreeFixture tree;
    tree.makeFile(QStringLiteral("outside/keep.bin"), 4096);
    tree.makeWrittenFile(QStringLiteral("cache/own.bin"), 10);
    tree.makeLink(QStringLiteral("cache/escape"), tree.path(QStringLiteral("outside")));
    tree.makeLink(QStringLiteral("cache/file-escape"), tree.path(QStringLiteral("outside/keep.bin")));
    tree.makeLink(QStringLiteral("linked-cache"), tree.path(QStringLiteral("outside")));

    // Emptying a folder that is itself a link touches nothing.
    const RemovalResult viaLink = FileRemover::emptyDirectory(tree.path(QStringLiteral("linked-cache")));
    EXPECT_EQ(viaLink.removedItems, 0);
    EXPECT_TRUE(tree.has(QStringLiteral("outside/keep.bin")));

    const std::int64_t own = tree.blocks(QStringLiteral("cache/own.bin"));
    const RemovalResult emptied = FileRemover::emptyDirectory(tree.path(QStringLiteral("cache")));
    EXPECT_TRUE(emptied.removed);
    EXPECT_EQ(emptied.removedBytes, own) << "the links add nothing";
    EXPECT_EQ(emptied.removedItems, 3);
    EXPECT_TRUE(tree.has(QStringLiteral("cache")));
    EXPECT_FALSE(tree.has(QStringLiteral("cache/escape")));
    EXPECT_TRUE(tree.has(QStringLiteral("outside/keep.bin")));

    // Removing a link removes the link only.
    EXPECT_TRUE(FileRemover::remove(tree.path(QStringLiteral("linked-cache"))).removed);
    EXPECT_TRUE(tree.has(QStringLiteral("outside/keep.bin")));
}

TEST(FileRemoverTest, HardLinkedFilesCountOnce)
{
    TreeFixture tree;
    const QString one = tree.makeWrittenFile(QStringLiteral("d/one"), 700);
    ASSERT_EQ(::link(QFile::encodeName(one).constData(),
                     QFile::encodeName(tree.path(QStringLiteral("d/two"))).constData()),
              0);
    const std::int64_t blocks = tree.blocks(QStringLiteral("d/one"));
    ASSERT_GT(blocks, 0);
    EXPECT_EQ(FileRemover::emptyDirectory(tree.path(QStringLiteral("d"))).removedBytes, blocks);
}

// Unlinking a file whose bytes another name still holds frees nothing; the name that
// takes the last link, in this run or a later one, counts them once.
TEST(FileRemoverTest, AFileStillLinkedElsewhereCountsNothing)
{
    TreeFixture tree;
    writeFile(tree, QStringLiteral("cache/shared.bin"), 700);
    writeFile(tree, QStringLiteral("cache/own.bin"), 40);
    hardLink(tree, QStringLiteral("cache/shared.bin"), QStringLiteral("Documents/shared.bin"));
    const QStringList kept = zelvix::test::inodeListing(tree.path(QStringLiteral("Documents")));
    const std::int64_t own = tree.blocks(QStringLiteral("cache/own.bin"));
    const std::int64_t shared =
        tree.blocks(QStringLiteral("Documents/shared.bin")) + tree.blocks(QStringLiteral("Documents"));

    const RemovalResult emptied = FileRemover::emptyDirectory(tree.path(QStringLiteral("cache")));
    EXPECT_TRUE(emptied.removed);
    EXPECT_EQ(emptied.removedItems, 2);
    EXPECT_EQ(emptied.removedBytes, own);
    EXPECT_EQ(zelvix::test::inodeListing(tree.path(QStringLiteral("Documents"))), kept);

    const RemovalResult last = FileRemover::remove(tree.path(QStringLiteral("Documents")));
    EXPECT_TRUE(last.removed);
    EXPECT_EQ(last.removedBytes, shared) << "the file's blocks with its last link, and the folder's";
}

// A same-disk bind mount and a memory file system inside the removed folder: each way in
// removes up to them and no further, leaves the folders holding them, and says so.
TEST(FileRemoverTest, StopsAtMountPointsAndSaysWhatWasLeft)
{
    if (!zelvix::test::inPrivateMountNamespace())
        return;
    using Removal = std::function<RemovalResult(const TreeFixture&)>;
    const struct
    {
        const char* name;
        Removal remove;
    } cases[] = {
        {"remove", [](const TreeFixture& t) { return FileRemover::remove(t.path(QStringLiteral("cache/app")), t.root()); }},
        {"emptyDirectory",
         [](const TreeFixture& t) { return FileRemover::emptyDirectory(t.path(QStringLiteral("cache")), t.root()); }},
        {"removeIfUnchanged",
         [](const TreeFixture& t) {
             const auto listed = RemovalCandidate::listed(NativePath::fromText(t.path(QStringLiteral("cache/app"))), t.root());
             EXPECT_TRUE(listed);
             return FileRemover::removeIfUnchanged(*listed, t.root());
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TreeFixture tree;
        writeFile(tree, QStringLiteral("Documents/thesis.txt"), 300);
        writeFile(tree, QStringLiteral("Documents/held.bin"), 500);
        hardLink(tree, QStringLiteral("Documents/held.bin"), QStringLiteral("cache/app/held.bin"));
        writeFile(tree, QStringLiteral("cache/app/own.bin"), 100);
        tree.makeDir(QStringLiteral("cache/app/bound"));
        tree.makeDir(QStringLiteral("cache/app/deep/memory"));
        const auto bound = zelvix::test::ScopedMount::bind(tree.path(QStringLiteral("Documents")),
                                                           tree.path(QStringLiteral("cache/app/bound")));
        const auto memory = zelvix::test::ScopedMount::tmpfs(tree.path(QStringLiteral("cache/app/deep/memory")));
        ASSERT_TRUE(bound.isMounted() && memory.isMounted());
        writeFile(tree, QStringLiteral("cache/app/deep/memory/inside.bin"), 200);
        const QStringList before = zelvix::test::inodeListing(tree.root());
        const std::int64_t own = tree.blocks(QStringLiteral("cache/app/own.bin"));

        const RemovalResult result = c.remove(tree);
        EXPECT_FALSE(result.removed);
        EXPECT_EQ(result.leftAtMounts, 2);
        EXPECT_EQ(result.failures, 0);
        EXPECT_EQ(result.removedItems, 2);
        EXPECT_EQ(result.removedBytes, own) << "own.bin only: held.bin keeps its bytes in Documents";
        const QStringList gone = zelvix::test::linesGone(before, zelvix::test::inodeListing(tree.root()));
        ASSERT_EQ(gone.size(), 2) << gone.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(gone[0].startsWith(QStringLiteral("f cache/app/held.bin 500 "))) << gone[0].toStdString();
        EXPECT_TRUE(gone[1].startsWith(QStringLiteral("f cache/app/own.bin 100 "))) << gone[1].toStdString();
    }
}

// A file bound onto a file inside the folder shows a file kept elsewhere: the measure does not
// count it, and the remover neither unlinks nor counts it and says it stopped at a mount, not
// that it failed.
TEST(FileRemoverTest, AFileBoundOntoAFileIsAMountPointToo)
{
    if (!zelvix::test::inPrivateMountNamespace())
        return;
    TreeFixture tree;
    writeFile(tree, QStringLiteral("Documents/secret.bin"), 3000);
    writeFile(tree, QStringLiteral("cache/app/own.bin"), 500);
    writeFile(tree, QStringLiteral("cache/app/bound.bin"), 7);
    const auto bound = zelvix::test::ScopedMount::bind(tree.path(QStringLiteral("Documents/secret.bin")),
                                                       tree.path(QStringLiteral("cache/app/bound.bin")));
    ASSERT_TRUE(bound.isMounted());
    const QStringList documents = zelvix::test::inodeListing(tree.path(QStringLiteral("Documents")));
    const std::int64_t own = tree.blocks(QStringLiteral("cache/app/own.bin"));

    FolderSizeOptions logical;
    EXPECT_EQ(FolderSize::measure(tree.path(QStringLiteral("cache")), logical).bytes, 500);
    EXPECT_EQ(FolderSize::measure(tree.path(QStringLiteral("cache")), FolderSizeOptions::removedBytes()).bytes,
              own + tree.blocks(QStringLiteral("cache/app")));

    const RemovalResult result = FileRemover::emptyDirectory(tree.path(QStringLiteral("cache")), tree.root());
    EXPECT_FALSE(result.removed);
    EXPECT_EQ(result.leftAtMounts, 1);
    EXPECT_EQ(result.failures, 0);
    EXPECT_EQ(result.removedItems, 1);
    EXPECT_EQ(result.removedBytes, own);
    EXPECT_TRUE(tree.has(QStringLiteral("cache/app/bound.bin")));
    EXPECT_FALSE(tree.has(QStringLiteral("cache/app/own.bin")));
    EXPECT_EQ(zelvix::test::inodeListing(tree.path(QStringLiteral("Documents"))), documents);
}

// Refused removals are counted, and only what really went is counted in bytes. Runs the
// removal in a child that gives up root, since root may remove anything.
TEST(FileRemoverTest, CountsRefusalsAndOnlyRemovedBytes)
{
    TreeFixture tree;
    ASSERT_EQ(::chmod(QFile::encodeName(tree.root()).constData(), 0755), 0);
    tree.makeWrittenFile(QStringLiteral("mine/free.bin"), 300);
    tree.makeFile(QStringLiteral("mine/locked/stuck.bin"), 5000);
    ASSERT_EQ(::chmod(QFile::encodeName(tree.path(QStringLiteral("mine/locked"))).constData(), 0555), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(tree.path(QStringLiteral("mine"))).constData(), 65534, 65534), 0);
        ASSERT_EQ(
            ::chown(QFile::encodeName(tree.path(QStringLiteral("mine/free.bin"))).constData(), 65534, 65534),
            0);
    }
    const std::int64_t free = tree.blocks(QStringLiteral("mine/free.bin"));
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        if (::geteuid() == 0 &&
            (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(2);
        const RemovalResult r = FileRemover::emptyDirectory(tree.path(QStringLiteral("mine")));
        const std::int64_t values[4] = {r.removedBytes, r.removedItems, r.failures, r.removed ? 1 : 0};
        const ssize_t written = ::write(pipeFds[1], values, sizeof values);
        ::_exit(written == sizeof values ? 0 : 3);
    }
    ::close(pipeFds[1]);
    std::int64_t values[4] = {};
    const ssize_t got = ::read(pipeFds[0], values, sizeof values);
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(got, ssize_t(sizeof values));
    EXPECT_EQ(values[0], free);
    EXPECT_EQ(values[1], 1);
    EXPECT_GE(values[2], 1);
    EXPECT_EQ(values[3], 0);
    EXPECT_TRUE(tree.has(QStringLiteral("mine/locked/stuck.bin")));
    ::chmod(QFile::encodeName(tree.path(QStringLiteral("mine/locked"))).constData(), 0755);
}

} // namespace
