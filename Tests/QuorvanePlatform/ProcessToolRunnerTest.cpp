#include "linux/ProcessToolRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

using namespace zelvix::platform;
using namespace std::chrono_literals;

namespace {

class ProcessToolRunnerTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    /// Writes an executable shell script and returns its path.
    QString script(const QString& name, const QByteArray& body)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n" + body);
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        return path;
    }

    ToolResult run(const QString& executable, const QStringList& arguments = {})
    {
        ToolRequest request;
        request.executable = executable;
        request.arguments = arguments;
        return m_runner.run(request);
    }

    QTemporaryDir m_dir;
    ProcessToolRunner m_runner;
};

/// True once `pid` is gone or only a zombie (reparented to an init that does not reap).
bool processEnded(pid_t pid)
{
    for (int attempt = 0; attempt < 500; ++attempt) {
        if (::kill(pid, 0) != 0 && errno == ESRCH)
            return true;
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (stat.open(QIODevice::ReadOnly) && stat.readAll().contains(") Z "))
            return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

pid_t readPid(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return pid_t(file.readAll().trimmed().toInt());
}

} // namespace

TEST_F(ProcessToolRunnerTest, FailingToolWithoutOutputReportsItsStatus)
{
    const ToolResult result = run(script(QStringLiteral("fail"), "exit 1\n"));
    EXPECT_TRUE(result.launched);
    EXPECT_FALSE(result.timedOut);
    EXPECT_FALSE(result.crashed);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.standardOutput.isEmpty());
    EXPECT_TRUE(result.standardError.isEmpty());
    EXPECT_FALSE(result.succeeded());
}

TEST_F(ProcessToolRunnerTest, OutputThatIsNotUtf8ComesBackByteForByte)
{
    const ToolResult result = run(script(QStringLiteral("binary"), "printf '\\377\\376abc\\000\\200\\n'\n"));
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.standardOutput, QByteArray("\xff\xfe" "abc\0\x80\n", 8));
}

TEST_F(ProcessToolRunnerTest, StandardErrorIsKeptApartFromASuccessfulRun)
{
    const ToolResult result = run(script(QStringLiteral("warn"), "echo out\necho 'warning: disk' >&2\nexit 0\n"));
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(result.standardOutput, QByteArray("out\n"));
    EXPECT_EQ(result.standardError, QByteArray("warning: disk\n"));
}

TEST_F(ProcessToolRunnerTest, DrainsMegabytesOnBothStreamsWithoutDeadlock)
{
    // Each stream alone is sixteen times a pipe buffer; stderr is filled first.
    const ToolResult result =
        run(script(QStringLiteral("chatty"), "head -c 1048576 /dev/zero | tr '\\000' e >&2\n"
                                             "head -c 1048576 /dev/zero | tr '\\000' o\n"));
    ASSERT_TRUE(result.succeeded()) << result.launchError.toStdString();
    EXPECT_EQ(result.standardOutput, QByteArray(1048576, 'o'));
    EXPECT_EQ(result.standardError, QByteArray(1048576, 'e'));
}

TEST_F(ProcessToolRunnerTest, TimeOutKillsTheToolAndWhatItStarted)
{
    const QString pidFile = m_dir.filePath(QStringLiteral("sleeper.pid"));
    ToolRequest request;
    request.executable = script(QStringLiteral("slow"), "sleep 30 &\necho $! > \"$1\"\necho started\nwait\n");
    request.arguments = {pidFile};
    request.timeout = 500ms;
    const auto started = std::chrono::steady_clock::now();
    const ToolResult result = m_runner.run(request);
    const auto elapsed = std::chrono::steady_clock::now() - started;

    EXPECT_FALSE(result.launched);
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.launchError, QStringLiteral("timed out"));
    EXPECT_FALSE(result.succeeded());
    EXPECT_LT(elapsed, 20s);
    const pid_t sleeper = readPid(pidFile);
    ASSERT_GT(sleeper, 1);
    EXPECT_TRUE(processEnded(sleeper)) << "the tool's own child survived the time-out";
}

TEST_F(ProcessToolRunnerTest, ToolsThatCannotStartGiveTheSystemsReason)
{
    const QString plain = m_dir.filePath(QStringLiteral("not-executable"));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\necho ran\n");
    file.close();
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // No shell falls back to interpreting a file without "#!".
    const QString noInterpreter = script(QStringLiteral("no-interpreter"), {});
    QFile rewrite(noInterpreter);
    ASSERT_TRUE(rewrite.open(QIODevice::WriteOnly | QIODevice::Truncate));
    rewrite.write("echo ran\n");
    rewrite.close();

    const std::pair<QString, QString> cases[] = {
        {m_dir.filePath(QStringLiteral("missing-tool")), QStringLiteral("No such file or directory")},
        {QStringLiteral("/usr/sbin/diskutil-absent"), QStringLiteral("No such file or directory")},
        {QString(), QStringLiteral("No such file or directory")},
        {plain, QStringLiteral("Permission denied")},
        {noInterpreter, QStringLiteral("Exec format error")},
    };
    for (const auto& [executable, reason] : cases) {
        SCOPED_TRACE(executable.toStdString());
        const ToolResult result = run(executable);
        EXPECT_FALSE(result.launched);
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.launchError, reason);
        EXPECT_TRUE(result.standardOutput.isEmpty());
    }
}

TEST_F(ProcessToolRunnerTest, MergedOutputKeepsTheOrderOfWrites)
{
    ToolRequest request;
    request.executable =
        script(QStringLiteral("mixed"), "echo one\necho two >&2\necho three\necho four >&2\nexit 3\n");
    request.mergeOutput = true;
    const ToolResult result = m_runner.run(request);
    EXPECT_TRUE(result.launched);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.standardOutput, QByteArray("one\ntwo\nthree\nfour\n"));
    EXPECT_TRUE(result.standardError.isEmpty());
}

TEST_F(ProcessToolRunnerTest, StandardInputRoundTripsThroughCat)
{
    // Larger than a pipe buffer in both directions, every byte value included.
    QByteArray data;
    for (int i = 0; i < 300 * 1024; ++i)
        data.append(char(i * 7 % 256));
    ToolRequest request;
    request.executable = QStringLiteral("/bin/cat");
    request.standardInput = data;
    const ToolResult result = m_runner.run(request);
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.standardOutput, data);
}

TEST_F(ProcessToolRunnerTest, ToolThatIgnoresItsInputStillFinishes)
{
    ToolRequest request;
    request.executable = script(QStringLiteral("deaf"), "echo ignored\n");
    request.standardInput = QByteArray(1024 * 1024, 'x');
    const ToolResult result = m_runner.run(request);
    EXPECT_TRUE(result.succeeded());
    EXPECT_EQ(result.standardOutput, QByteArray("ignored\n"));
}

TEST_F(ProcessToolRunnerTest, ArgumentsReachTheToolVerbatimWithoutAShell)
{
    const QStringList arguments = {QStringLiteral("two words"), QStringLiteral("$HOME"), QStringLiteral("a;b"),
                                   QStringLiteral("*"), QStringLiteral("'q\""), QStringLiteral("zażółć"),
                                   QString()};
    const ToolResult result = run(script(QStringLiteral("args"), "printf '[%s]\\n' \"$@\"\n"), arguments);
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(QString::fromUtf8(result.standardOutput),
              QStringLiteral("[two words]\n[$HOME]\n[a;b]\n[*]\n['q\"]\n[zażółć]\n[]\n"));
}

TEST_F(ProcessToolRunnerTest, RunsInTheRequestedWorkingDirectory)
{
    ToolRequest request;
    request.executable = QStringLiteral("/bin/pwd");
    request.arguments = {QStringLiteral("-P")};
    request.workingDirectory = m_dir.path();
    const ToolResult result = m_runner.run(request);
    ASSERT_TRUE(result.succeeded());
    EXPECT_EQ(result.standardOutput, QDir(m_dir.path()).canonicalPath().toUtf8() + '\n');

    request.workingDirectory = m_dir.filePath(QStringLiteral("absent"));
    const ToolResult missing = m_runner.run(request);
    EXPECT_FALSE(missing.launched);
    EXPECT_EQ(missing.launchError, QStringLiteral("No such file or directory"));
}

TEST_F(ProcessToolRunnerTest, EndByASignalCountsAsACrash)
{
    const ToolResult result = run(script(QStringLiteral("crash"), "kill -TERM $$\nsleep 5\n"));
    EXPECT_TRUE(result.launched);
    EXPECT_TRUE(result.crashed);
    EXPECT_EQ(result.terminationSignal, SIGTERM);
    EXPECT_FALSE(result.succeeded());
}

TEST_F(ProcessToolRunnerTest, OnlyTheStandardStreamsReachTheTool)
{
    // A descriptor opened without close-on-exec, as another library might.
    const int leaked = ::dup2(::open("/dev/null", O_RDONLY), 200);
    ASSERT_EQ(leaked, 200);
    const ToolResult result = run(QStringLiteral("/bin/ls"), {QStringLiteral("/proc/self/fd")});
    ::close(leaked);
    ASSERT_TRUE(result.succeeded());
    // ls itself holds one descriptor on the folder it lists.
    EXPECT_EQ(result.standardOutput, QByteArray("0\n1\n2\n3\n"));
}

TEST_F(ProcessToolRunnerTest, ToolLeavingABackgroundChildOnItsPipeStillReturns)
{
    const QString pidFile = m_dir.filePath(QStringLiteral("daemon.pid"));
    ToolRequest request;
    request.executable = script(QStringLiteral("forks"), "sleep 30 &\necho $! > \"$1\"\necho done\n");
    request.arguments = {pidFile};
    request.timeout = 20s;
    const ToolResult result = m_runner.run(request);
    const pid_t sleeper = readPid(pidFile);
    if (sleeper > 1)
        ::kill(sleeper, SIGKILL);
    EXPECT_TRUE(result.succeeded());
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.standardOutput, QByteArray("done\n"));
}

TEST_F(ProcessToolRunnerTest, ConcurrentRunsFromWorkerThreadsKeepTheirOwnResults)
{
    const QString echo = script(QStringLiteral("echo-both"), "printf '%s:' \"$1\"\ncat\nexit \"$2\"\n");
    constexpr int kThreads = 8;
    constexpr int kRunsPerThread = 6;
    std::vector<int> failures(kThreads, 0);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < kRunsPerThread; ++i) {
                const QString tag = QStringLiteral("t%1r%2").arg(t).arg(i);
                ToolRequest request;
                request.executable = echo;
                request.arguments = {tag, QString::number(i % 3)};
                request.standardInput = QByteArray(100 * 1024 + t, char('a' + t));
                const ToolResult result = ToolRunner::system().run(request);
                if (!result.launched || result.exitCode != i % 3 ||
                    result.standardOutput != tag.toUtf8() + ':' + request.standardInput)
                    ++failures[t];
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_EQ(failures[t], 0) << "thread " << t;
}

TEST_F(ProcessToolRunnerTest, LeavesNoChildProcessBehind)
{
    run(script(QStringLiteral("quick"), "exit 0\n"));
    ToolRequest request;
    request.executable = script(QStringLiteral("stuck"), "sleep 30\n");
    request.timeout = 200ms;
    m_runner.run(request);
    run(m_dir.filePath(QStringLiteral("absent")));

    QFile children(QStringLiteral("/proc/self/task/%1/children").arg(::gettid()));
    if (!children.open(QIODevice::ReadOnly))
        GTEST_SKIP() << "this kernel does not list children";
    EXPECT_EQ(children.readAll().trimmed(), QByteArray());
}

namespace {

TEST_F(ProcessToolRunnerTest, ATerminatedToolKeepsWhatItWroteAndSaysItWasAsked)
{
    const QString marker = m_dir.filePath(QStringLiteral("terminated"));
    // The tool writes, then waits; on SIGTERM it notes it and exits with 3.
    const QString tool = script(QStringLiteral("slow"), "trap 'echo TERM > \"" + QFile::encodeName(marker) +
                                                            "\"; exit 3' TERM\n"
                                                            "echo '{\"dl_throughput\": 1}'\n"
                                                            "while :; do sleep 0.05; done\n");
    ToolRequest request;
    request.executable = tool;
    request.timeout = 500ms;
    request.atTimeout = ToolTimeoutAction::terminate;
    const ToolResult result = m_runner.run(request);
    EXPECT_TRUE(result.launched);
    EXPECT_TRUE(result.timedOut);
    EXPECT_EQ(result.standardOutput, QByteArray("{\"dl_throughput\": 1}\n"));
    EXPECT_TRUE(QFile::exists(marker));
    EXPECT_EQ(result.exitCode, 3);
}

TEST_F(ProcessToolRunnerTest, AToolThatIgnoresTheRequestIsKilledAfterItsGrace)
{
    const QString tool =
        script(QStringLiteral("stubborn"), "trap '' TERM\necho partial\nwhile :; do sleep 0.05; done\n");
    ToolRequest request;
    request.executable = tool;
    request.timeout = 200ms;
    request.atTimeout = ToolTimeoutAction::terminate;
    request.terminationGrace = 200ms;
    const ToolResult result = m_runner.run(request);
    EXPECT_TRUE(result.launched);
    EXPECT_TRUE(result.timedOut);
    EXPECT_TRUE(result.crashed);
    EXPECT_EQ(result.terminationSignal, SIGKILL);
    EXPECT_EQ(result.standardOutput, QByteArray("partial\n"));
}

} // namespace
