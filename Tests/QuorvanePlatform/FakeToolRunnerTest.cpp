#include "fake/FakeToolRunner.h"

#include <gtest/gtest.h>

using namespace zelvix::platform;

namespace {

ToolRequest request(const QString& executable, const QStringList& arguments = {})
{
    ToolRequest r;
    r.executable = executable;
    r.arguments = arguments;
    return r;
}

} // namespace

TEST(FakeToolRunnerTest, ReplaysQueuedResultsPerToolAndArguments)
{
    FakeToolRunner runner;
    const QString tmutil = QStringLiteral("/usr/bin/tmutil");
    const QString sqlite = QStringLiteral("/usr/bin/sqlite3");
    runner.enqueue(tmutil, {QStringLiteral("listlocalsnapshots"), QStringLiteral("/")},
                   FakeToolRunner::exited(0, "com.apple.TimeMachine.2024-01-01-000000.local\n"));
    runner.enqueue(tmutil, FakeToolRunner::exited(1, {}, "failed\n"));
    runner.enqueue(tmutil, FakeToolRunner::timedOut());
    runner.enqueue(sqlite, FakeToolRunner::exited(0, "1\n"));

    // A result tied to other arguments waits; an any-arguments one is taken in order.
    const ToolResult thin = runner.run(request(tmutil, {QStringLiteral("thinlocalsnapshots")}));
    EXPECT_TRUE(thin.launched);
    EXPECT_EQ(thin.exitCode, 1);
    EXPECT_EQ(thin.standardError, QByteArray("failed\n"));

    const ToolResult list = runner.run(request(tmutil, {QStringLiteral("listlocalsnapshots"), QStringLiteral("/")}));
    EXPECT_TRUE(list.succeeded());
    EXPECT_EQ(list.standardOutput, QByteArray("com.apple.TimeMachine.2024-01-01-000000.local\n"));

    const ToolResult slow = runner.run(request(tmutil));
    EXPECT_FALSE(slow.launched);
    EXPECT_TRUE(slow.timedOut);
    EXPECT_EQ(slow.launchError, QStringLiteral("timed out"));

    // Nothing left for this tool: it behaves as absent.
    const ToolResult absent = runner.run(request(tmutil));
    EXPECT_FALSE(absent.launched);
    EXPECT_FALSE(absent.timedOut);
    EXPECT_EQ(absent.launchError, QStringLiteral("No such file or directory"));

    EXPECT_EQ(runner.pendingCount(), 1);
    const std::vector<QStringList> expected = {
        {tmutil, QStringLiteral("thinlocalsnapshots")},
        {tmutil, QStringLiteral("listlocalsnapshots"), QStringLiteral("/")},
        {tmutil},
        {tmutil},
    };
    EXPECT_EQ(runner.commandLines(), expected);
    ASSERT_EQ(runner.requests().size(), 4u);
    EXPECT_EQ(runner.requests()[1].arguments.value(0), QStringLiteral("listlocalsnapshots"));
}
