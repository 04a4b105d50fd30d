/*
 * Covers the keeping of open stat files between process-table snapshots. Descriptors are lent out
 * with take() for a list of pids and returned with giveBack(); the holder limits how many stay
 * open and closes those whose process has left the list. The first test checks this with plain
 * descriptors, the second with a real child process that is stopped, killed and reaped.
 */
#include "linux/HeldStatFiles.h"
#include "linux/ProcfsProcessTable.h"

#include <QByteArray>

#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zelvix {
namespace {

// F_GETFD changes nothing and fails on a closed descriptor.
bool isOpen(int fd)
{
    return ::fcntl(fd, F_GETFD) != -1;
}

// The holder deals in descriptors, so any file that can be opened will do here.
int openNull()
{
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

/// Whether one of this process's descriptors is open on `path`.
bool holdsFile(const QByteArray& path)
{
    DIR* fds = ::opendir("/proc/self/fd");
    bool found = false;
    while (dirent* entry = fds ? ::readdir(fds) : nullptr) {
        char target[256];
        const ssize_t n = ::readlinkat(::dirfd(fds), entry->d_name, target, sizeof target);
        // readlinkat() adds no terminating zero, so the length it returns bounds the text. Entries
        // that are not links give -1 and are skipped.
        found = found || (n > 0 && QByteArray(target, n) == path);
    }
    if (fds)
        ::closedir(fds);
    return found;
}

TEST(HeldStatFilesTest, HoldsWithinTheLimitAndClosesWhatLeftTheTable)
{
    platform::HeldStatFiles files(2);
    const std::vector<qint32> first = {10, 20, 30};
    auto lease = files.take(first);
    EXPECT_EQ(lease.mayHold, (std::vector<bool>{true, true, false})) << "two of three may be held";
    lease.descriptors = {openNull(), openNull(), -1};
    // Copied because lease is reassigned by the next take(), and the old numbers are needed to see
    // which were closed.
    const std::vector<int> given = lease.descriptors;
    files.giveBack(first, lease);
    EXPECT_EQ(files.heldCount(), 2u);

    const std::vector<qint32> second = {20, 40};
    lease = files.take(second);
    EXPECT_EQ(lease.descriptors, (std::vector<int>{given[1], -1})) << "20's file comes back";
    EXPECT_EQ(lease.mayHold, (std::vector<bool>{true, true}));
    EXPECT_FALSE(isOpen(given[0])) << "10 has left the table";

    // A snapshot taken meanwhile held its own file for 20: the later one is closed.
    auto other = files.take(second);
    other.descriptors = {openNull(), -1};
    files.giveBack(second, other);
    const int late = openNull();
    lease.descriptors = {given[1], late};
    // For 20 a file is already held, so this lease's copy is closed. For 40 the other lease
    // brought -1, so the late file is kept.
    files.giveBack(second, lease);
    EXPECT_EQ(files.heldCount(), 2u);
    EXPECT_FALSE(isOpen(given[1]));
    EXPECT_TRUE(isOpen(other.descriptors[0]));
    EXPECT_TRUE(isOpen(late));
}

TEST(HeldStatFilesTest, TheLiveTableFollowsAProcessThroughItsHeldFileUntilItIsReaped)
{
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::pause();
        ::_exit(0);
    }
    const QByteArray statPath = "/proc/" + QByteArray::number(child) + "/stat";
    platform::ProcfsProcessTable table;
    // Takes a new snapshot on each call; '-' means that the child is not listed or that the
    // snapshot failed.
    auto stateOf = [&]() -> char {
        const auto records = table.snapshot();
        for (const auto& r : records.value_or(std::vector<platform::ProcessStatRecord>{}))
            if (r.pid == child)
                return r.state;
        return '-';
    };

    EXPECT_NE(stateOf(), '-');
    // Files are held in pid order up to the limit, which a crowded machine may reach first.
    if (table.snapshot()->size() < platform::HeldStatFiles::defaultLimit())
        EXPECT_TRUE(holdsFile(statPath)) << "held for the next snapshot";
    ::kill(child, SIGSTOP);
    int status = 0;
    // WUNTRACED makes the wait return on a stop, so the child is surely stopped before the next
    // snapshot.
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    EXPECT_EQ(stateOf(), 'T') << "a held file shows the process as it is now";
    ::kill(child, SIGKILL);
    siginfo_t info{};
    // WNOWAIT waits for the end without reaping, so the child stays in the table as a zombie.
    ASSERT_EQ(::waitid(P_PID, id_t(child), &info, WEXITED | WNOWAIT), 0);
    EXPECT_EQ(stateOf(), 'Z');
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // This snapshot is also what lets the holder notice the missing pid, so it has to come before
    // the check for the closed file.
    EXPECT_EQ(stateOf(), '-');
    EXPECT_FALSE(holdsFile(statPath)) << "the ended process's file is closed";
}

} // namespace
} // namespace zelvix
