// A process of an ordinary user that traces its child from before exec, lets it exec the
// genuine application and writes code over the loader's entry point before main() runs:
// the attack the installed layout closes in the kernel. The daemon cannot see it happen
// (the process then looks genuine in every respect), so the layout itself is tested: as
// installed, readable by root alone, the write must fail; on a readable copy, the control,
// it must succeed, so that the test cannot pass because the attack never worked here.
#include "HelperProbeRunner.h"
#include "HelperRequest.h"
#include "TestDaemon.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zelvix;

namespace {

enum MemoryWrite { written = 0, refused = 1 };

// "/proc/<pid>/mem" without the C library's formatting, which a forked child of a
// threaded program must not use.
void memoryPath(pid_t pid, char* out)
{
    char digits[16];
    int n = 0;
    do {
        digits[n++] = char('0' + pid % 10);
        pid /= 10;
    } while (pid > 0);
    const char head[] = "/proc/";
    int at = 0;
    for (const char* c = head; *c; ++c)
        out[at++] = *c;
    while (n > 0)
        out[at++] = digits[--n];
    for (const char* c = "/mem"; *c; ++c)
        out[at++] = *c;
    out[at] = '\0';
}

/// Runs the attack as nobody against `program`: 0 (`written`) when the memory write went
/// through, 1 (`refused`) when the kernel refused it; anything else is a step of the
/// set-up that failed (70 the drop to nobody, 3 no stop at exec, 4 no registers).
int writeBeforeMain(const QString& program)
{
    QByteArray path = QFile::encodeName(program);
    const pid_t tracer = ::fork();
    if (tracer == 0) {
        test::becomeNobody();
        const pid_t child = ::fork();
        if (child == 0) {
            ::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
            char* arguments[] = {path.data(), nullptr};
            ::execv(path.constData(), arguments);
            ::_exit(127);
        }
        int status = 0;
        // A traced child stops with SIGTRAP once exec has replaced it: before the loader runs.
        if (::waitpid(child, &status, 0) != child || !WIFSTOPPED(status) || WSTOPSIG(status) != SIGTRAP)
            ::_exit(3);
        user_regs_struct registers{};
        if (::ptrace(PTRACE_GETREGS, child, nullptr, &registers) != 0)
            ::_exit(4);
        char mem[64];
        memoryPath(child, mem);
        int result = refused;
        const int fd = ::open(mem, O_RDWR | O_CLOEXEC);
        if (fd >= 0) {
            // A breakpoint where the loader would start: any code could go here.
            const unsigned char code = 0xcc;
            unsigned char readBack = 0;
            if (::pwrite(fd, &code, 1, off_t(registers.rip)) == 1 &&
                ::pread(fd, &readBack, 1, off_t(registers.rip)) == 1 && readBack == code)
                result = written;
            ::close(fd);
        }
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        ::_exit(result);
    }
    int status = 0;
    if (tracer < 0 || ::waitpid(tracer, &status, 0) != tracer || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

class TracedBeforeMainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!test::TestDaemon::canAdmitClients())
            GTEST_SKIP() << test::TestDaemon::cannotAdmitClientsReason;
#if !defined(__x86_64__)
        GTEST_SKIP() << "the test reads the x86-64 instruction pointer";
#endif
        QFile scope(QStringLiteral("/proc/sys/kernel/yama/ptrace_scope"));
        if (scope.open(QIODevice::ReadOnly) && scope.readAll().trimmed().toInt() >= 3)
            GTEST_SKIP() << "this kernel allows no tracing at all";
        ::chmod(QFile::encodeName(m_programs.path()).constData(), 0755);
        m_installed = test::installProbe(m_programs.path(), QStringLiteral("Quorvane"));
        m_readable = test::placeFile(QStringLiteral(ZELVIX_HELPER_PROBE),
                                     m_programs.path() + QStringLiteral("/Readable"), 0, 0755);
    }

    QTemporaryDir m_programs;
    QString m_installed;
    QString m_readable;
};

} // namespace

TEST_F(TracedBeforeMainTest, TheInstalledLayoutLeavesATracerNoWayToWriteTheApplicationsMemory)
{
    EXPECT_EQ(writeBeforeMain(m_readable), written) << "the control: on a readable copy the attack works";
    EXPECT_EQ(writeBeforeMain(m_installed), refused);
}

TEST_F(TracedBeforeMainTest, TheDaemonTrustsOnlyAnApplicationReadableByRootAlone)
{
    const QByteArray version = R"({"id":1,"sel":"helperVersionWithReply:","args":[]})";
    for (const auto& [program, answered] : {std::pair{m_installed, true}, std::pair{m_readable, false}}) {
        SCOPED_TRACE(program.toStdString());
        test::TestDaemon daemon;
        daemon.trust(program);
        ASSERT_TRUE(daemon.start());
        daemon.openToOtherUsers();
        test::ProbeLaunch launch{program, {QString::fromUtf8(version)}};
        launch.asNobody = true;
        const test::ProbeRun run = test::runProbe(daemon.socketPath(), launch);
        EXPECT_EQ(run.exitCode, answered ? 0 : 3) << "0: answered, 3: refused without a reply";
    }
}
