/*
 * Exercises the process tree auditor through both of its sources, a `ps` listing and the kernel's
 * process table, and through its kill path. Synthetic listings and tables pin down parsing,
 * naming, parent links, the grounds for suspicion and the order of the result. The auditor gets
 * its paths, tool runner, signature lookup, process table and signaller from one environment, and
 * without a process table it takes its list from `ps`. Two tests use the host environment with
 * real children instead, checking the nodes against the started program or against `ps`.
 * Termination needs the start time from a listing along with the pid, because a pid can be reused.
 */
#include "ProcessTreeAuditor.h"
#include "AuditorFixture.h"
#include "GuardProcessNames.h"

#include "ProcessSignaller.h"
#include "fake/FakeProcessTable.h"
#include "fake/FakeToolRunner.h"
#include "linux/ProcfsProcessTable.h"
#include "linux/ProcessToolRunner.h"
#include "PlantedProcesses.h"

#include <QFileInfo>
#include <QFile>
#include <QSet>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <unistd.h>

namespace zelvix {
namespace {

using platform::FakeProcessTable;
using platform::FakeToolRunner;
using test::AuditorFixture;

// Takes the place of the real signaller: it notes what would be sent and sends nothing, so a test
// can pass even its own pid.
class RecordingSignaller final : public platform::ProcessSignaller
{
public:
    // Returned by later calls to `send`; a test changes it between calls to play the other
    // outcomes.
    Outcome answer = Outcome::sent;
    struct Call
    {
        qint32 pid;
        std::uint64_t startTime;
        QString name;
        int signal;
    };
    std::vector<Call> calls;

    Outcome send(qint32 pid, std::uint64_t startTime, const QString& name, int signal) override
    {
        calls.push_back({pid, startTime, name, signal});
        return answer;
    }
};

// Queues one `ps` answer and builds an auditor that has to use it, as the process table is null.
// The auditor is given a pointer to `tools`, which must therefore outlive it. The signaller may be
// null because callers only list.
ProcessTreeAuditor psAuditor(const AuditorFixture& fixture, FakeToolRunner& tools, const QByteArray& listing)
{
    tools.enqueue("/bin/ps", {"-axo", "pid,ppid,%cpu,rss,comm"}, FakeToolRunner::exited(0, listing));
    return ProcessTreeAuditor({fixture.paths(), &tools, fixture.signatures(), nullptr, nullptr});
}

TEST(ProcessTreeAuditor, ParsesTheProcessToolsColumns)
{
    // Synthetic listing in the layout of "ps -axo pid,ppid,%cpu,rss,comm".
    const QString listing =
        "  PID  PPID  %CPU    RSS COMM\n"
        "    1     0   0.0  12000 /sbin/launchd\n"
        "  300     1   1,5   2048 /usr/libexec/comma\n"
        "  30x     1   0.0   2048 /usr/libexec/letter\n"
        "  301     1   0.0\n"
        "\n"
        "  302     1  12.5   1023 /Applications/Google Chrome.app/Contents/MacOS/Google Chrome\r\n"
        "  303   302   0.0   2048 zsh\n";
    const auto entries = ProcessTreeAuditor::parseProcessListing(listing);
    // Seven lines follow the header and three survive: launchd, Chrome and zsh. Dropped are the
    // row with a decimal comma, the one whose pid is not a number, the one without a command, and
    // the blank line.
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0].pid, 1);
    EXPECT_EQ(entries[0].name, QStringLiteral("launchd"));
    // The command is the last column and runs to the end of the line, so its spaces are kept,
    // while the carriage return is removed.
    EXPECT_EQ(entries[1].path,
              QStringLiteral("/Applications/Google Chrome.app/Contents/MacOS/Google Chrome"));
    EXPECT_EQ(entries[1].name, QStringLiteral("Google Chrome"));
    EXPECT_DOUBLE_EQ(entries[1].cpuUsage, 12.5);
    // The parser keeps kilobytes as printed; the conversion to megabytes shows up only in the
    // nodes.
    EXPECT_EQ(entries[1].memoryKB, 1023);
    EXPECT_EQ(entries[2].name, QStringLiteral("zsh"));
    EXPECT_TRUE(ProcessTreeAuditor::parseProcessListing("  PID  PPID  %CPU    RSS COMM\n").isEmpty());
    EXPECT_TRUE(ProcessTreeAuditor::parseProcessListing("").isEmpty());
}

TEST(ProcessTreeAuditor, ListsLinuxNamesWholeAndLeavesOutTheKernelsThreads)
{
    // Linux's ps prints names, not paths; a name may hold a slash of its own.
    const QString listing = "  PID  PPID  %CPU    RSS COMMAND\n"
                            "    2     0   0.0      0 kthreadd\n"
                            "   10     2   0.0      0 kworker/0:0H-events_highpri\n"
                            "  304     1   0.0   4096 gsd-xsettings/helper\n";
    const auto entries = ProcessTreeAuditor::parseProcessListing(listing);
    // kthreadd and its child kworker go. Parent 0 alone is not what marks a kernel thread, since
    // launchd in the test above has it too and is kept.
    ASSERT_EQ(entries.size(), 1);
    // Only an absolute path is cut down to its last component, as /sbin/launchd is to launchd;
    // this name does not start with a slash and stays whole.
    EXPECT_EQ(entries[0].name, QStringLiteral("gsd-xsettings/helper"));
}

TEST(ProcessTreeAuditor, FlagsShellsOfRiskyParentsTemporaryFoldersAndBrokenSignatures)
{
    AuditorFixture fixture;
    // A verdict is asked for only where a file exists, so each path with a verdict also gets a
    // file.
    fixture.writeSystem("/opt/broken", "x");
    fixture.setVerdict("/opt/broken", CodeSignStatus::invalidSignature);
    fixture.writeSystem("/private/tmp/x/zsh", "x");
    fixture.setVerdict("/private/tmp/x/zsh", CodeSignStatus::invalidSignature);
    fixture.writeSystem("/usr/bin/ok", "x");
    fixture.setVerdict("/usr/bin/ok", CodeSignStatus::adHoc);
    // The rows come in groups: 10 and 11 a shell under Word; 20 to 23 candidates for a shell under
    // a mail client; 30 and 31 a process with several grounds at once; 40 a parent that is not
    // listed; 41 to 45 temporary folders and lookalikes; 46 and 47 signatures; 48 and 49 a tool
    // under the meeting client.
    const QByteArray listing = "PID PPID %CPU RSS COMM\n"
                               "10 1 0.0 100 /Applications/Microsoft Word.app/Contents/MacOS/Microsoft Word\n"
                               "11 10 0.0 2048 /bin/zsh\n"
                               "20 1 0.0 100 /Applications/Mailbox Sync.app/Contents/MacOS/Mailbox Sync\n"
                               "21 20 0.0 100 /bin/Bash\n"
                               "22 20 0.0 100 -zsh\n"
                               "23 20 0.0 100 /usr/bin/python3.11\n"
                               "30 1 0.0 100 /Applications/Slack.app/Contents/MacOS/Slack\n"
                               "31 30 0.0 100 /private/tmp/x/zsh\n"
                               "40 999 0.0 100 /bin/sh\n"
                               "41 1 0.0 100 /private/var/folders/ab/cd/T/run\n"
                               "42 1 0.0 100 /private/var/folders/ab/cd/C/cache\n"
                               "43 1 0.0 100 /Users/u/Tmp/tool\n"
                               "44 1 0.0 100 /Applications/Tmp/tool\n"
                               "45 1 0.0 100 /applications/tmp/tool\n"
                               "46 1 0.0 100 /opt/broken\n"
                               "47 1 0.0 1023 /usr/bin/ok\n"
                               "48 1 0.0 100 /sbin/" +
                               GuardProcessNames::meetingClient.toUtf8() +
                               "\n"
                               "49 48 0.0 100 /usr/bin/curl\n";
    FakeToolRunner tools;
    const QList<ProcessTreeNode> nodes = psAuditor(fixture, tools, listing).auditProcessTree();
    // Indexed by pid so that the checks below do not depend on the sorted order, which is tested
    // separately at the end.
    QHash<qint32, ProcessTreeNode> byPid;
    for (const ProcessTreeNode& node : nodes)
        byPid.insert(node.pid, node);
    ASSERT_EQ(nodes.size(), 18);

    EXPECT_EQ(
        GuardSentences::polish(byPid[11].suspiciousReasons),
        QStringList{
            "Niebezpieczna anomalia łańcucha wykonania: aplikacja 'Microsoft Word' uruchomiła powłokę 'zsh' "
            "(potencjalny exploit RCE / złośliwy załącznik)."});
    EXPECT_EQ(byPid[11].parentName, QStringLiteral("Microsoft Word"));
    // Resident size is in kilobytes, so 2048 / 1024 = 2.
    EXPECT_EQ(byPid[11].memoryMB, 2);
    // Shell names are compared whole and without regard to case: `Bash` counts, while `-zsh` and
    // `python3.11` under the same parent do not.
    EXPECT_TRUE(byPid[21].isSuspicious);
    EXPECT_FALSE(byPid[22].isSuspicious);
    EXPECT_FALSE(byPid[23].isSuspicious);
    // The risky children are not only shells: curl started by the meeting client is flagged as
    // well.
    EXPECT_TRUE(byPid[49].isSuspicious);
    // Parent 999 is not in the listing, so there is no parent name and no chain to judge; the
    // shell by itself is no finding.
    EXPECT_EQ(byPid[40].parentName, std::nullopt);
    EXPECT_FALSE(byPid[40].isSuspicious);
    // The grounds add up, in a fixed order: a shell started by Slack, a temporary folder, a broken
    // signature.
    EXPECT_EQ(byPid[31].suspiciousReasons.size(), 3);
    EXPECT_EQ(byPid[31].suspiciousReasons[1].polish(),
              QStringLiteral("Proces wykonuje się z ukrytego folderu tymczasowego: /private/tmp/x/zsh"));
    EXPECT_EQ(
        byPid[31].suspiciousReasons[2].polish(),
        QStringLiteral(
            "Proces posiada uszkodzony lub sfałszowany podpis cyfrowy: Uszkodzona sygnatura (Zagrożenie!)"));
    EXPECT_EQ(byPid[31].suspiciousReasons[2].kind, GuardPhraseKind::reasonTamperedSignature);
    // Below /private/var/folders, the `T` folder counts as temporary and its neighbour `C` does
    // not.
    EXPECT_TRUE(byPid[41].isSuspicious);
    EXPECT_FALSE(byPid[42].isSuspicious);
    // A folder named "tmp" elsewhere is no temporary place: a home or checkout may hold one.
    EXPECT_FALSE(byPid[43].isSuspicious);
    EXPECT_FALSE(byPid[44].isSuspicious);
    EXPECT_FALSE(byPid[45].isSuspicious);
    // A broken signature is enough on its own; the ad hoc one of pid 47 is reported without making
    // the process suspicious.
    EXPECT_TRUE(byPid[46].isSuspicious);
    EXPECT_EQ(byPid[46].codeSignStatus, CodeSignStatus::invalidSignature);
    EXPECT_EQ(byPid[47].codeSignStatus, CodeSignStatus::adHoc);
    // Whole megabytes, rounded down: 1023 / 1024 gives 0.
    EXPECT_EQ(byPid[47].memoryMB, 0);
    // A path where nothing exists is unsigned and never examined.
    EXPECT_EQ(byPid[40].codeSignStatus, CodeSignStatus::unsigned_);
    EXPECT_FALSE(fixture.asked().contains("/bin/sh"));

    // Suspicious first, each group by name without regard to case.
    EXPECT_EQ(std::count_if(nodes.cbegin(), nodes.cend(), [](const auto& n) { return n.isSuspicious; }), 6);
    // Neighbours in the same group must be in name order. Where the group changes, the earlier
    // node must be the suspicious one, so the change can happen only once in the list.
    for (qsizetype i = 1; i < nodes.size(); ++i)
        if (nodes[i - 1].isSuspicious == nodes[i].isSuspicious)
            EXPECT_LE(nodes[i - 1].name.compare(nodes[i].name, Qt::CaseInsensitive), 0)
                << nodes[i - 1].name.toStdString() << " / " << nodes[i].name.toStdString();
        else
            EXPECT_TRUE(nodes[i - 1].isSuspicious);
}

TEST(ProcessTreeAuditor, AFailedOrEmptyListingGivesNoNodes)
{
    AuditorFixture fixture;
    // The row of the third listing has all five columns but also the byte 0xff, which never occurs
    // in valid UTF-8; it too yields no node.
    for (const platform::ToolResult& output :
         {FakeToolRunner::notLaunched("No such file or directory"),
          FakeToolRunner::exited(0, "PID PPID %CPU RSS COMM\n"),
          FakeToolRunner::exited(0, "PID\n1 0 0.0 1 /sbin/init\xff\n")}) {
        FakeToolRunner tools;
        tools.enqueue("/bin/ps", output);
        EXPECT_TRUE(ProcessTreeAuditor({fixture.paths(), &tools, fixture.signatures(), nullptr, nullptr})
                        .auditProcessTree()
                        .isEmpty());
    }
}

TEST(ProcessTreeAuditor, BuildsNodesFromTheKernelsProcessTable)
{
    AuditorFixture fixture;
    FakeProcessTable table;
    // The arguments are pid, name, parent and resident size in bytes, so this is 4 MB. With 25 CPU
    // seconds over 100 elapsed seconds, the usage comes to 25 percent.
    auto firefox = FakeProcessTable::record(50, "firefox-esr", 1, 4096 * 1024);
    firefox.cpuSeconds = 25;
    firefox.elapsedSeconds = 100;
    auto shell = FakeProcessTable::record(51, "sh", 50, 2047 * 1024);
    // No time has elapsed yet, so dividing by it is impossible and the usage must come out as 0.
    shell.elapsedSeconds = 0;
    auto kernel = FakeProcessTable::record(2, "kthreadd", 0);
    kernel.isKernelThread = true;
    auto foreign = FakeProcessTable::record(60, "cupsd", 1);
    table.records = std::vector<platform::ProcessStatRecord>{kernel, firefox, shell, foreign};
    // Linux appends ` (deleted)` to the link of a running program whose file was removed or
    // replaced. Pid 60 gets no path, as happens for a process that may not be inspected.
    table.paths = {{50, "/usr/lib/firefox-esr/firefox-esr"}, {51, "/usr/bin/dash (deleted)"}};
    table.commandLines = {{51, {"sh", "-c", "id"}}};
    fixture.writeSystem("/usr/bin/dash", "replaced by an update");
    FakeToolRunner tools;
    const QList<ProcessTreeNode> nodes =
        ProcessTreeAuditor({fixture.paths(), &tools, fixture.signatures(), &table, nullptr})
            .auditProcessTree();
    // The kernel thread runs no program and is left out.
    ASSERT_EQ(nodes.size(), 3);
    // With a process table at hand no tool is run, not even `ps`.
    EXPECT_TRUE(tools.requests().empty());
    const ProcessTreeNode& dash = nodes[0];
    EXPECT_EQ(dash.pid, 51);
    // The kernel's mark stays; a file at the same path (an update) makes it no finding.
    EXPECT_EQ(dash.executablePath, QStringLiteral("/usr/bin/dash (deleted)"));
    // The name comes from the executable's path without the mark, so it is `dash` although the
    // table says `sh`.
    EXPECT_EQ(dash.name, QStringLiteral("dash"));
    EXPECT_EQ(dash.parentName, QStringLiteral("firefox-esr"));
    // Rounded down again: 2047 KB is just short of 2 MB.
    EXPECT_EQ(dash.memoryMB, 1);
    EXPECT_DOUBLE_EQ(dash.cpuUsage, 0);
    // The fake derives the start time from the pid, here 51 to 510; the same rule gives pid 500
    // the 5000 used in the next test.
    EXPECT_EQ(dash.startTime, 510u);
    EXPECT_EQ(GuardSentences::polish(dash.suspiciousReasons),
              QStringList{"Niebezpieczna anomalia łańcucha wykonania: aplikacja 'firefox-esr' uruchomiła "
                          "powłokę 'dash' (potencjalny exploit RCE / złośliwy załącznik)."});
    // The lookup gets the path without the mark. It is the only one made: the fixture has no file
    // for Firefox, and cupsd has no path.
    EXPECT_EQ(fixture.asked(), (QStringList{"/usr/bin/dash"}));
    EXPECT_EQ(nodes[1].name, QStringLiteral("cupsd"));
    // Another user's program cannot be read: no path, so nothing to reveal or look up.
    EXPECT_EQ(nodes[1].executablePath, QString());
    EXPECT_FALSE(nodes[1].isSuspicious);
    EXPECT_EQ(nodes[2].name, QStringLiteral("firefox-esr"));
    EXPECT_DOUBLE_EQ(nodes[2].cpuUsage, 25);
    EXPECT_EQ(nodes[2].memoryMB, 4);

    // `std::nullopt` stands for a table that could not be read, in contrast to one without
    // records.
    table.records = std::nullopt;
    EXPECT_TRUE(ProcessTreeAuditor({fixture.paths(), &tools, fixture.signatures(), &table, nullptr})
                    .auditProcessTree()
                    .isEmpty());
}

TEST(ProcessTreeAuditor, TerminatesOnlyTheListedProcess)
{
    AuditorFixture fixture;
    FakeProcessTable table;
    // Pid 500 is the ordinary target. 501 carries the application's name, 502 has a harmless name
    // but the application's path, and the last record is the test process.
    table.records = std::vector<platform::ProcessStatRecord>{
        FakeProcessTable::record(1, "init"), FakeProcessTable::record(500, "evil"),
        FakeProcessTable::record(501, "QuorvaneHelper"), FakeProcessTable::record(502, "helper"),
        FakeProcessTable::record(qint32(::getpid()), "self")};
    table.paths = {{502, "/opt/Quorvane.app/Contents/MacOS/Quorvane"}};
    RecordingSignaller signaller;
    FakeToolRunner tools;
    const ProcessTreeAuditor auditor({fixture.paths(), &tools, fixture.signatures(), &table, &signaller});

    // For kill(2), 0 means the caller's process group and -1 everything it may signal, so such
    // values must never get as far as the signaller; pid 1 is init. 999 is not in the table.
    for (qint32 pid : {0, 1, -1, 501, 502, qint32(::getpid()), 999})
        EXPECT_FALSE(auditor.terminateProcess(pid, 5000)) << pid;
    EXPECT_TRUE(signaller.calls.empty());

    EXPECT_TRUE(auditor.terminateProcess(500, 5000));
    ASSERT_EQ(signaller.calls.size(), 1u);
    // The signaller receives the start time and name along with the pid, so it can tell the
    // intended process from a later one with the same number.
    EXPECT_EQ(signaller.calls[0].startTime, 5000u);
    EXPECT_EQ(signaller.calls[0].name, QStringLiteral("evil"));
    EXPECT_EQ(signaller.calls[0].signal, SIGKILL);
    // Only `sent` counts as success; the other outcomes are reported to the caller as false.
    for (auto outcome :
         {platform::ProcessSignaller::Outcome::gone, platform::ProcessSignaller::Outcome::failed,
          platform::ProcessSignaller::Outcome::refused}) {
        signaller.answer = outcome;
        EXPECT_FALSE(auditor.terminateProcess(500, 5000));
    }
}

TEST(ProcessTreeAuditor, ListsAndKillsARealChild)
{
    QProcess child;
    // Sleeps far longer than the test needs, so the child ends only by being killed.
    child.start(QStringLiteral("/bin/sleep"), {QStringLiteral("600")});
    ASSERT_TRUE(child.waitForStarted());
    // Kept in a variable because QProcess reports 0 once the child has finished, and the pid is
    // needed after that.
    const qint32 pid = qint32(child.processId());

    AuditorFixture fixture;
    // The real process table and signaller are used, but verdicts come from the fixture, so the
    // result does not depend on how the host's programs are signed.
    ProcessTreeAuditor::Environment environment = ProcessTreeAuditor::Environment::host();
    environment.signatureOf = fixture.signatures();
    const ProcessTreeAuditor auditor(environment);
    const QList<ProcessTreeNode> nodes = auditor.auditProcessTree();
    const auto node =
        std::find_if(nodes.cbegin(), nodes.cend(), [&](const ProcessTreeNode& n) { return n.pid == pid; });
    // Fatal, because the iterator is dereferenced from here on.
    ASSERT_NE(node, nodes.cend());
    // /bin may be a symbolic link to /usr/bin, and the kernel reports the resolved path.
    EXPECT_EQ(node->executablePath, QFileInfo(QStringLiteral("/bin/sleep")).canonicalFilePath());
    EXPECT_EQ(node->name, QStringLiteral("sleep"));
    EXPECT_EQ(node->ppid, qint32(::getpid()));
    EXPECT_NE(node->startTime, 0u);
    EXPECT_TRUE(node->parentName.has_value());

    // A stale start time is another process: nothing is sent.
    EXPECT_FALSE(auditor.terminateProcess(pid, node->startTime + 1));
    EXPECT_EQ(child.state(), QProcess::Running);
    EXPECT_TRUE(auditor.terminateProcess(pid, node->startTime));
    // Read again at once, before this parent has collected it: the killed child is not listed.
    const QList<ProcessTreeNode> after = auditor.auditProcessTree();
    EXPECT_TRUE(std::none_of(after.cbegin(), after.cend(), [&](const ProcessTreeNode& n) { return n.pid == pid; }));
    // Collects the child. Until then it stays in the process table as a zombie, the state in which
    // the listing above was taken.
    ASSERT_TRUE(child.waitForFinished(30000));
    // Qt reports death by a signal as CrashExit, which shows that the child was killed and did not
    // exit by itself.
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    // The pair was right a moment ago, but the process has been collected and there is nothing
    // left to signal.
    EXPECT_FALSE(auditor.terminateProcess(pid, node->startTime));
    for (qint32 refused : {0, 1, -1})
        EXPECT_FALSE(auditor.terminateProcess(refused, 0));
}

// Every planted child is a node with the pid and parent ps gives it, named by its program and
// judged by that program's verdict, as every other process running it.
TEST(ProcessTreeAuditor, ListsWhatPsListsForPlantedChildren)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/ps")))
        GTEST_SKIP() << "ps is not installed";
    const testing::PlantedProcesses planted(16, 0, 3u);
    // With a child missing, the comparisons below would fail for a reason that has nothing to do
    // with the auditor.
    ASSERT_TRUE(planted.complete());
    // The same pids in two forms: a set to pick the planted children out of all nodes, and a list
    // to pass to `ps`.
    QSet<qint32> pids;
    QStringList listed;
    for (pid_t pid : planted.children()) {
        pids.insert(pid);
        listed.append(QString::number(pid));
    }
    platform::ToolRequest request;
    request.executable = QStringLiteral("/usr/bin/ps");
    // The empty titles after `=` suppress the header line, so each remaining line is a row.
    request.arguments = {QStringLiteral("-o"), QStringLiteral("pid=,ppid="), QStringLiteral("-p"),
                         listed.join(QLatin1Char(','))};
    const platform::ToolResult listing = platform::ProcessToolRunner().run(request);
    ASSERT_TRUE(listing.launched);
    QSet<QString> theirs;
    for (const QByteArray& line : listing.standardOutput.split('\n'))
        if (!line.trimmed().isEmpty())
            theirs.insert(QString::fromUtf8(line.simplified()));

    AuditorFixture fixture;
    ProcessTreeAuditor::Environment environment = ProcessTreeAuditor::Environment::host();
    environment.signatureOf = fixture.signatures();
    QSet<QString> ours;
    // The planted children run this test's own executable, so its path is expected for the
    // children and its name for their parent too.
    const QString program = QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget();
    for (const ProcessTreeNode& node : ProcessTreeAuditor(environment).auditProcessTree()) {
        if (!pids.contains(node.pid))
            continue;
        ours.insert(QStringLiteral("%1 %2").arg(node.pid).arg(node.ppid));
        EXPECT_EQ(node.executablePath, program);
        EXPECT_EQ(node.name, QFileInfo(program).fileName());
        EXPECT_EQ(node.parentName, QFileInfo(program).fileName());
    }
    // Checked separately, since two empty sets would also be equal.
    EXPECT_EQ(ours.size(), 16);
    EXPECT_EQ(ours, theirs);
}

} // namespace
} // namespace zelvix
