// The process table from /proc set beside ps on processes this test plants, and the command
// line's first word beside the whole command line, however long the word.
#include "linux/ProcfsProcessTable.h"

#include "PlantedProcesses.h"
#include "linux/ProcessToolRunner.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace zelvix::platform {
namespace {

/// `/bin/sleep 600` started with `name` as its first word, ended and reaped at the end.
struct NamedSleeper
{
    pid_t pid = 0;
    explicit NamedSleeper(std::string name)
    {
        char seconds[] = "600";
        char* arguments[] = {name.data(), seconds, nullptr};
        if (::posix_spawn(&pid, "/bin/sleep", nullptr, nullptr, arguments, environ) != 0)
            pid = 0;
    }
    ~NamedSleeper()
    {
        if (pid <= 0)
            return;
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
    }
};

TEST(ProcfsProcessTable, FirstArgumentIsTheCommandLinesFirstWordHoweverLong)
{
    ProcfsProcessTable table;
    // The word is read a page at a time: shorter than one, one exactly with and without its
    // end, and longer.
    for (const std::size_t length : {std::size_t(5), std::size_t(4095), std::size_t(4096), std::size_t(9000)}) {
        SCOPED_TRACE(length);
        const std::string name = "/opt/" + std::string(length - 5, 'w');
        const NamedSleeper sleeper(name);
        ASSERT_GT(sleeper.pid, 0);
        // The child's command line is its own once it runs sleep.
        std::optional<QStringList> words;
        for (int tries = 0; tries < 2000 && (!words || words->value(0) != QString::fromStdString(name)); ++tries) {
            words = table.arguments(sleeper.pid);
            ::usleep(1000);
        }
        ASSERT_TRUE(words.has_value());
        EXPECT_EQ(table.firstArgument(sleeper.pid), QString::fromStdString(name));
        EXPECT_EQ(table.firstArgument(sleeper.pid), words->value(0));
    }
    // A kernel thread has no command line, an ended process no folder.
    EXPECT_EQ(table.firstArgument(2), std::nullopt);
    EXPECT_EQ(table.firstArgument(0), std::nullopt);
    EXPECT_EQ(table.firstArgument(0x7ffffff0), std::nullopt);
}

// Each planted child as ps shows it: its pid, parent and name.
TEST(ProcfsProcessTable, AgreesWithPsOnPlantedChildren)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/ps")))
        GTEST_SKIP() << "ps is not installed";
    const testing::PlantedProcesses planted(12, 30, 7u);
    ASSERT_TRUE(planted.complete());
    QStringList pids;
    QSet<qint32> plantedPids;
    for (pid_t pid : planted.children()) {
        pids.append(QString::number(pid));
        plantedPids.insert(pid);
    }
    ToolRequest request;
    request.executable = QStringLiteral("/usr/bin/ps");
    request.arguments = {QStringLiteral("-o"), QStringLiteral("pid=,ppid=,comm="), QStringLiteral("-p"),
                         pids.join(QLatin1Char(','))};
    const ToolResult listing = ProcessToolRunner().run(request);
    ASSERT_TRUE(listing.launched);
    QSet<QString> theirs;
    for (const QByteArray& line : listing.standardOutput.split('\n'))
        if (!line.trimmed().isEmpty())
            theirs.insert(QString::fromUtf8(line.simplified()));

    const auto records = ProcfsProcessTable().snapshot();
    ASSERT_TRUE(records.has_value());
    QSet<QString> ours;
    for (const ProcessStatRecord& record : *records)
        if (plantedPids.contains(record.pid))
            ours.insert(QStringLiteral("%1 %2 %3").arg(record.pid).arg(record.parentPid).arg(record.name));
    EXPECT_EQ(ours.size(), 12);
    EXPECT_EQ(ours, theirs);
}

} // namespace
} // namespace zelvix::platform
