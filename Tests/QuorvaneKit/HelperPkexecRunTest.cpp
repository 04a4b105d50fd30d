// The daemon run once through the system's real pkexec, with the real polkit daemon deciding,
// as the application does where the service is not installed: an ordinary user's request
// that polkit allows is answered by the daemon as root, one it refuses or cannot put to
// anyone never starts the daemon, and each ending reaches the application as its own status.
//
// pkexec is set-user-id, so it reaches polkit only over the system bus at its fixed address
// and runs only the executable the policy names at its fixed path. The runs here happen in a
// private mount namespace where /run/dbus holds the test's private bus and /usr/libexec/zelvix
// holds the bundle's daemon; nothing of the machine's is read or changed.

#include "helperlink/HelperOneShotRun.h"

#include "HelperResponse.h"
#include "HelperSystemLocations.h"
#include "TestPolkit.h"
#include "ToolRunner.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace zelvix;
using Method = HelperProtocol::Method;
using Status = PrivilegedOperations::Outcome::Status;

namespace {

const char* pkexecPath = "/usr/bin/pkexec";
const uid_t nobody = 65534;

// What a desktop session's rules would decide for the user: the DNS flush allowed, the
// removal refused; the vault is left to the policy's defaults (a password nobody can give).
const QByteArray sessionRules = R"(polkit.addRule(function(action, subject) {
  if (subject.user != "nobody")
    return polkit.Result.NOT_HANDLED;
  if (action.id == "com.zelvix.helper.flush-dns")
    return polkit.Result.YES;
  if (action.id == "com.zelvix.helper.remove-item")
    return polkit.Result.NO;
  return polkit.Result.NOT_HANDLED;
});
)";

/// Starts each tool as the user "nobody" in its own session (no terminal for pkexec to ask a
/// password on) and mount namespace, where the system bus is `busSocket` and the installed
/// daemon is `daemon`. Keeps what the last run gave.
class NamespacedRunner final : public platform::ToolRunner
{
public:
    NamespacedRunner(QByteArray busSocket, QByteArray daemon)
        : m_busSocket(std::move(busSocket)), m_daemon(std::move(daemon))
    {
    }

    platform::ToolResult run(const platform::ToolRequest& request) override
    {
        QProcess process;
        QProcessEnvironment environment;
        environment.insert(QStringLiteral("PATH"), QStringLiteral("/usr/bin:/bin"));
        environment.insert(QStringLiteral("SHELL"), QStringLiteral("/bin/sh"));
        process.setProcessEnvironment(environment);
        const QByteArray installed = QFile::encodeName(HelperSystemLocations::helperExecutablePath);
        const QByteArray folder = QFile::encodeName(QFileInfo(HelperSystemLocations::helperExecutablePath).path());
        const QByteArray parent = QFile::encodeName(QFileInfo(QFile::decodeName(folder)).path());
        // Runs in the child between fork and exec: only system calls.
        process.setChildProcessModifier([this, installed, folder, parent] {
            int file = -1;
            if (::setsid() < 0 || ::unshare(CLONE_NEWNS) != 0 ||
                ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
                ::mount("tmpfs", "/run/dbus", "tmpfs", 0, "mode=0755") != 0 ||
                ::symlink(m_busSocket.constData(), "/run/dbus/system_bus_socket") != 0 ||
                ::mount("tmpfs", parent.constData(), "tmpfs", 0, "mode=0755") != 0 ||
                ::mkdir(folder.constData(), 0755) != 0 ||
                (file = ::open(installed.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0755)) < 0 ||
                ::close(file) != 0 ||
                ::mount(m_daemon.constData(), installed.constData(), nullptr, MS_BIND, nullptr) != 0 ||
                ::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
                ::_exit(71);
        });
        platform::ToolResult result;
        process.start(request.executable, request.arguments);
        result.launched = process.waitForStarted(-1);
        if (!result.launched) {
            result.launchError = process.errorString();
            return m_last = result;
        }
        process.write(request.standardInput);
        process.closeWriteChannel();
        process.waitForFinished(-1);
        result.crashed = process.exitStatus() == QProcess::CrashExit;
        result.exitCode = process.exitCode();
        result.standardOutput = process.readAllStandardOutput();
        result.standardError = process.readAllStandardError();
        return m_last = result;
    }

    const platform::ToolResult& last() const { return m_last; }

private:
    QByteArray m_busSocket;
    QByteArray m_daemon;
    platform::ToolResult m_last;
};

} // namespace

TEST(HelperPkexecRunTest, PolkitsAnswerDecidesWhetherTheDaemonRunsAndTheApplicationHearsWhy)
{
    if (!test::TestPolkit::canRun())
        GTEST_SKIP() << test::TestPolkit::cannotRunReason;
    struct stat pkexec;
    if (::stat(pkexecPath, &pkexec) != 0 || pkexec.st_uid != 0 || !(pkexec.st_mode & S_ISUID) ||
        !QFileInfo(QStringLiteral("/run/dbus")).isDir())
        GTEST_SKIP() << "needs the system's set-user-id /usr/bin/pkexec and a /run/dbus folder";
    test::TestPolkit polkit(test::TestPolkit::installedPolicy(), {{QStringLiteral("50-session.rules"), sessionRules}});
    ASSERT_TRUE(polkit.start());
    const QString address = polkit.bus().address();
    ASSERT_TRUE(address.startsWith(QStringLiteral("unix:path=")));
    NamespacedRunner runner(QFile::encodeName(address.mid(10)), QByteArrayLiteral(ZELVIX_HELPER_DAEMON));
    // As the application launches it, checked against the bundle's copy (the installed path
    // exists only inside the namespace).
    HelperOneShotRun::Launch launch = HelperOneShotRun::Launch::installed();
    launch.daemon = QStringLiteral(ZELVIX_HELPER_DAEMON);
    HelperOneShotRun daemon(runner, launch);

    // Allowed: the daemon ran as root and answered the request (the flush itself finds no
    // resolver on the private bus, which the daemon reports as its own failure).
    const auto flushed = daemon.perform(Method::flushDNSCache, {});
    const auto answer = HelperResponse::decode(runner.last().standardOutput.trimmed());
    ASSERT_TRUE(answer.has_value()) << runner.last().standardError.toStdString();
    EXPECT_EQ(answer->id, 1u);
    EXPECT_EQ(runner.last().exitCode, 0);
    EXPECT_TRUE(flushed.status == Status::done || flushed.status == Status::failed);

    // Refused by the rules, and left to a password no agent can ask for: pkexec ends without
    // starting the daemon, and the application hears "not authorised" either way.
    const struct
    {
        const char* name;
        Method method;
        QStringList arguments;
    } refused[] = {
        {"refused by a rule", Method::removeSystemItem, {QStringLiteral("/Library/Audio/Apple Loops/Pack")}},
        {"no agent to ask", Method::quarantineSystemPersistenceFile,
         {QStringLiteral("/etc/systemd/system/job.service"), QStringLiteral("/var/lib/zelvix/QuarantineVault/job")}},
    };
    for (const auto& c : refused) {
        const auto outcome = daemon.perform(c.method, c.arguments);
        EXPECT_EQ(outcome.status, Status::notAuthorized) << c.name;
        EXPECT_EQ(runner.last().exitCode, HelperOneShotRun::notAuthorizedStatus) << c.name;
        EXPECT_TRUE(runner.last().standardOutput.isEmpty()) << c.name;
    }
}
