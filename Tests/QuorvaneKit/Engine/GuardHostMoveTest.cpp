#include "GuardHostServices.h"
#include "HostTreeFixture.h"

#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zelvix {
namespace {

constexpr uid_t kNobody = 65534;

struct MoveCase
{
    const char* path;
    bool asRoot;
    bool asUser;
};

// Where "Isolate" is offered: only where the vault takes the item. The vault refuses the
// system's own trees whoever asks, so root's write access to /etc offers nothing there.
const MoveCase kCases[] = {
    {"/etc/xdg/autostart/agent.desktop", false, false},
    {"/etc/systemd/system/agent.service", false, false},
    {"/etc/cron.d/agent", false, false},
    {"/etc/udev/rules.d/99-agent.rules", false, false},
    {"/usr/lib/systemd/user/agent.service", false, false},
    {"/usr/local/bin/agent", false, false},
    // Outside the system's trees root may move what the user may not.
    {"/mnt/data/agent", true, false},
    {"~/.config/autostart/agent.desktop", true, true},
    {"~/.config/systemd/user/agent.service", true, true},
    {"~/.bashrc", true, true},
};

class GuardHostMoveTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "needs root to compare root's offer with a user's";
        for (const MoveCase& c : kCases)
            fixture.file(QString::fromLatin1(c.path));
        // The user owns the home folder and all it holds; the private folder lets it in.
        QFile::setPermissions(QFileInfo(fixture.home()).path(),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                  QFileDevice::ReadOther | QFileDevice::ExeOther);
        chownTree(fixture.home());
    }

    static void chownTree(const QString& folder)
    {
        ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), kNobody, kNobody), 0);
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (it.hasNext())
            ASSERT_EQ(::lchown(QFile::encodeName(it.next()).constData(), kNobody, kNobody), 0);
    }

    QUrl urlOf(const MoveCase& c) const { return QUrl::fromLocalFile(fixture.logical(QString::fromLatin1(c.path))); }

    /// What `canMove` answers for each case in a child that runs as the user.
    std::string offersAsUser()
    {
        int out[2];
        if (::pipe(out) != 0)
            return "pipe failed";
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(out[0]);
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(2);
            qputenv("USER", "nobody");
            GuardHostServices services(fixture.hostPaths());
            std::string answers;
            for (const MoveCase& c : kCases)
                answers += services.canMove(urlOf(c)) ? '1' : '0';
            const bool written = ::write(out[1], answers.data(), answers.size()) == ssize_t(answers.size());
            ::_exit(written ? 0 : 3);
        }
        ::close(out[1]);
        std::string answers;
        char buffer[64];
        for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
            answers.append(buffer, size_t(n));
        ::close(out[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        return answers;
    }

    test::HostTreeFixture fixture;
};

TEST_F(GuardHostMoveTest, IsolateIsOfferedOnlyWhereTheVaultTakesTheItem)
{
    // The user's child forks first, before this process's services start any worker: a fork
    // beside a thread that holds the allocator's lock leaves the child waiting on it for ever.
    const std::string asUser = offersAsUser();
    GuardHostServices services(fixture.hostPaths());
    std::string expectedAsUser;
    for (const MoveCase& c : kCases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(services.canMove(urlOf(c)), c.asRoot) << "as root";
        expectedAsUser += c.asUser ? '1' : '0';
    }
    EXPECT_EQ(asUser, expectedAsUser) << "as the user, in the order of the cases";
}

} // namespace
} // namespace zelvix
