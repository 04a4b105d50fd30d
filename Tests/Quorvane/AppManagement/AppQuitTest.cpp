// Quitting a running application: real processes started from a fixture bundle's executable.

#include "apps/AppUninstaller.h"
#include "BundleInfo.h"
#include "EventWait.h"
#include "ProcessSignaller.h"
#include "UninstallerFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelvix;
using namespace zelvix::test;

namespace {

/// A copy of sleep(1) as the executable of a fixture bundle, and the processes started from it.
/// Quitting reaches every process of the user whose bundle declares the identifier, so each
/// test program's identifiers carry its pid: tests running side by side never quit each
/// other's instances.
class RunningBundle
{
public:
    RunningBundle(UninstallerFixture& fx, const QString& name, const QString& identifierStem)
    {
        const QString identifier = identifierStem + QStringLiteral(".p%1").arg(::getpid());
        const QString bundle =
            fx.bundle(fx.system(QStringLiteral("Applications")), name + QStringLiteral(".app"), identifier);
        executable = bundle + QStringLiteral("/Contents/MacOS/") + name;
        QFile::remove(executable);
        EXPECT_TRUE(QFile::copy(QStringLiteral("/usr/bin/sleep"), executable));
        app = {bundle, name, identifier, 0};
    }

    ~RunningBundle()
    {
        for (const pid_t pid : m_started) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
    }

    /// Starts an instance, ignoring quit requests when `ignoreTerm`; waits until it runs the
    /// bundle's executable.
    pid_t start(bool ignoreTerm)
    {
        const QByteArray path = QFile::encodeName(executable);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::signal(SIGTERM, ignoreTerm ? SIG_IGN : SIG_DFL);
            ::execl(path.constData(), path.constData(), "600", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        m_started.push_back(pid);
        EXPECT_TRUE(waitUntil([&] { return isInstance(pid); }));
        return pid;
    }

    bool isInstance(pid_t pid) const
    {
        const auto instances = platform::BundleInfo::runningInstances(*app.bundleIdentifier);
        return std::any_of(instances.cbegin(), instances.cend(),
                           [pid](const auto& p) { return p.pid == pid; });
    }

    /// The signal that ended `pid` (reaped), or 0 while it runs.
    int endedBy(pid_t pid)
    {
        int status = 0;
        if (::waitpid(pid, &status, 0) != pid)
            return -1;
        m_started.erase(std::find(m_started.begin(), m_started.end(), pid));
        return WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    }
    bool stillRuns(pid_t pid) const { return ::waitpid(pid, nullptr, WNOHANG) == 0; }

    QString executable;
    InstalledApp app;

private:
    std::vector<pid_t> m_started;
};

AppUninstaller quitter(UninstallerFixture& fx, std::chrono::milliseconds grace)
{
    AppUninstallerEnvironment env = fx.environment();
    env.runningInstances = [](const QString& identifier) {
        return platform::BundleInfo::runningInstances(identifier);
    };
    env.signaller = &platform::ProcessSignaller::system();
    env.quitGrace = grace;
    return AppUninstaller(env);
}

TEST(AppQuit, AnInstanceThatQuitsIsNeverKilled)
{
    UninstallerFixture fx;
    RunningBundle foo(fx, QStringLiteral("Foo"), QStringLiteral("com.example.foo"));
    const pid_t polite = foo.start(false);

    // However long the grace, the quit returns once the instance has gone.
    quitter(fx, std::chrono::minutes(10)).terminateIfRunning(foo.app);

    EXPECT_EQ(foo.endedBy(polite), SIGTERM);
}

TEST(AppQuit, AnInstanceThatIgnoresTheRequestIsForcedAfterTheGraceAndOthersAreLeftAlone)
{
    UninstallerFixture fx;
    RunningBundle foo(fx, QStringLiteral("Foo"), QStringLiteral("com.example.foo"));
    RunningBundle bar(fx, QStringLiteral("Bar"), QStringLiteral("com.example.bar"));
    const pid_t stubborn = foo.start(true);
    const pid_t other = bar.start(false);

    quitter(fx, std::chrono::milliseconds(200)).terminateIfRunning(foo.app);

    EXPECT_EQ(foo.endedBy(stubborn), SIGKILL);
    EXPECT_TRUE(bar.stillRuns(other));
    EXPECT_TRUE(bar.isInstance(other));
}

TEST(AppQuit, AnApplicationWithoutIdentifierIsNotQuit)
{
    UninstallerFixture fx;
    RunningBundle foo(fx, QStringLiteral("Foo"), QStringLiteral("com.example.foo"));
    const pid_t running = foo.start(false);
    InstalledApp anonymous = foo.app;
    anonymous.bundleIdentifier.reset();

    quitter(fx, std::chrono::milliseconds(0)).terminateIfRunning(anonymous);

    EXPECT_TRUE(foo.stillRuns(running));
}

} // namespace
