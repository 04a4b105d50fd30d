/*
 * Checks what FileRemover deletes and what it reports, on small trees built by TreeFixture.
 * Removing takes the given path itself away, while emptying keeps the folder and clears what is in
 * it. The tests compare the reported bytes, items and failures with what is left on disk
 * afterwards. The refusal test does its removal in a forked child, which sends the result back
 * through a pipe.
 */
#include "TreeFixture.h"

#include "FileRemover.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

using namespace zelvix::platform;
using zelvix::test::TreeFixture;

namespace {

TEST(FileRemoverTest, RemovesAFolderWithEverythingAndCountsWhatWent)
{
    TreeFixture tree;
    tree.makeFile(QStringLiteral("victim/a"), 100);
    tree.makeFile(QStringLiteral("victim/sub/.hidden"), 23);
    tree.makeDir(QStringLiteral("victim/empty"));
    const RemovalResult result = FileRemover::remove(tree.path(QStringLiteral("victim")));
    EXPECT_TRUE(result.removed);
    // 100 + 23; the folders count as items but add no bytes.
    EXPECT_EQ(result.removedBytes, 123);
    EXPECT_EQ(result.removedItems, 5); // a, .hidden, sub, empty and victim itself
    EXPECT_EQ(result.failures, 0);
    EXPECT_FALSE(tree.has(QStringLiteral("victim")));
}

TEST(FileRemoverTest, NeverFollowsALinkOutOfTheFolder)
{
    TreeFixture tree;
    tree.makeFile(QStringLiteral("outside/keep.bin"), 4096);
    tree.makeFile(QStringLiteral("cache/own.bin"), 10);
    tree.makeLink(QStringLiteral("cache/escape"), tree.path(QStringLiteral("outside")));
    tree.makeLink(QStringLiteral("cache/file-escape"), tree.path(QStringLiteral("outside/keep.bin")));
    tree.makeLink(QStringLiteral("linked-cache"), tree.path(QStringLiteral("outside")));

    // Emptying a folder that is itself a link touches nothing.
    const RemovalResult viaLink = FileRemover::emptyDirectory(tree.path(QStringLiteral("linked-cache")));
    // The path's last component is the link "linked-cache", and its target's content must stay
    // where it is.
    EXPECT_EQ(viaLink.removedItems, 0);
    EXPECT_TRUE(tree.has(QStringLiteral("outside/keep.bin")));

    const RemovalResult emptied = FileRemover::emptyDirectory(tree.path(QStringLiteral("cache")));
    EXPECT_TRUE(emptied.removed);
    EXPECT_EQ(emptied.removedBytes, 10);
    // own.bin and the two links. Links count as items but add nothing to the bytes, and the
    // emptied folder isn't counted.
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
    const QString one = tree.makeFile(QStringLiteral("d/one"), 700);
    ASSERT_EQ(::link(QFile::encodeName(one).constData(),
                     QFile::encodeName(tree.path(QStringLiteral("d/two"))).constData()),
              0);
    // Both names share one file of 700 bytes, so removing both gives 700 and not 1400.
    EXPECT_EQ(FileRemover::emptyDirectory(tree.path(QStringLiteral("d"))).removedBytes, 700);
}

// Refused removals are counted, and only what really went is counted in bytes. Runs the
// removal in a child that gives up root, since root may remove anything.
TEST(FileRemoverTest, CountsRefusalsAndOnlyRemovedBytes)
{
    TreeFixture tree;
    // Lets the child still reach "mine" through the root folder after it has changed its user.
    ASSERT_EQ(::chmod(QFile::encodeName(tree.root()).constData(), 0755), 0);
    tree.makeFile(QStringLiteral("mine/free.bin"), 300);
    tree.makeFile(QStringLiteral("mine/locked/stuck.bin"), 5000);
    // Deleting a file needs write permission on the folder that holds it, so taking it from
    // "locked" makes stuck.bin impossible to remove.
    ASSERT_EQ(::chmod(QFile::encodeName(tree.path(QStringLiteral("mine/locked"))).constData(), 0555), 0);
    // As root, "mine" and free.bin go to the user the child will become, so that it may delete
    // free.bin. "locked" stays root's, so the child can't change its mode either.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(tree.path(QStringLiteral("mine"))).constData(), 65534, 65534), 0);
        ASSERT_EQ(
            ::chown(QFile::encodeName(tree.path(QStringLiteral("mine/free.bin"))).constData(), 65534, 65534),
            0);
    }
    // After the fork the child works on its own copy of memory, so its result and any failed
    // expectation would not reach the parent; the pipe carries the numbers over.
    int pipeFds[2];
    ASSERT_EQ(::pipe(pipeFds), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(pipeFds[0]);
        // The groups must change first, because after giving up the root user the process may no
        // longer change them. Leaving with _exit skips the destructors and exit handlers that
        // belong to the parent's objects.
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
    // A child that exits before writing closes its end of the pipe, so the read gives 0 and the
    // test stops here instead of judging zeros.
    ASSERT_EQ(got, ssize_t(sizeof values));
    EXPECT_EQ(values[0], 300);
    // Only free.bin went: "locked" can't be removed while stuck.bin is in it.
    EXPECT_EQ(values[1], 1);
    // At least the refused file counts; whether the folder left behind adds another failure is not
    // fixed here.
    EXPECT_GE(values[2], 1);
    EXPECT_EQ(values[3], 0);
    EXPECT_TRUE(tree.has(QStringLiteral("mine/locked/stuck.bin")));
    ::chmod(QFile::encodeName(tree.path(QStringLiteral("mine/locked"))).constData(), 0755);
}

} // namespace
