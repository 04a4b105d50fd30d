#include "AuditorFixture.h"
#include "DylibInjectionAuditor.h"
#include "LoadedLibraryReader.h"
#include "NetworkProcessMonitor.h"
#include "ProcessTreeAuditor.h"
#include "ProcessVisibility.h"
#include "UnprivilegedChild.h"

#include "fake/FakeProcessTable.h"
#include "fake/FakeToolRunner.h"
#include "linux/ProcfsProcessTable.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace zelvix {
namespace {

using platform::FakeProcessTable;
using platform::FakeToolRunner;
using test::AuditorFixture;

const ProcessTreeNode* nodeOf(const QList<ProcessTreeNode>& nodes, qint32 pid)
{
    const auto it = std::find_if(nodes.cbegin(), nodes.cend(),
                                 [&](const ProcessTreeNode& node) { return node.pid == pid; });
    return it == nodes.cend() ? nullptr : &*it;
}

QString chainReason(const QString& parent, const QString& shell)
{
    return QStringLiteral("Niebezpieczna anomalia łańcucha wykonania: aplikacja '") + parent +
           QStringLiteral("' uruchomiła powłokę '") + shell +
           QStringLiteral("' (potencjalny exploit RCE / złośliwy załącznik).");
}

// Linux programs by the names the kernel, the exe link and argv[0] give them.
TEST(LinuxProcessRules, ChainTemporaryDeletedAndOwnProcesses)
{
    AuditorFixture fixture;
    const QString home = fixture.home();
    const qint32 self = qint32(::getpid());
    struct Process
    {
        qint32 pid;
        qint32 parent;
        QString comm;
        QString exe;
        QStringList argv;
    };
    const QString dropped = fixture.path("tmp") + "/evil";
    const QString ownProgram = "/tmp/.mount_Zelvix/Quorvane.app/Contents/MacOS/Quorvane";
    const std::vector<Process> processes = {
        {100, 1, "chrome", "/opt/google/chrome/chrome", {"/opt/google/chrome/chrome"}},
        {101, 100, "python3", "/usr/bin/python3.11", {"python3", "-c", "x"}},
        {110, 1, "thunderbird", "/usr/lib/thunderbird/thunderbird", {"thunderbird"}},
        {111, 110, "sh", "/usr/bin/dash", {"sh", "-c", "x"}},
        {120, 1, "soffice.bin", "/usr/lib/libreoffice/program/soffice.bin", {"soffice.bin"}},
        {121, 120, "node", "/usr/bin/node", {"node"}},
        {130, 1, "gnome-terminal-", "/usr/libexec/gnome-terminal-server", {}},
        {131, 130, "bash", "/usr/bin/bash", {"bash"}},
        {140, 1, "srv", home + "/.cache/.x/srv (deleted)", {"srv"}},
        {141, 1, "evil", dropped, {"evil"}},
        {self, 1, "Quorvane", ownProgram, {ownProgram}},
        {150, self, "Quorvane", ownProgram + " (deleted)", {ownProgram}},
        {151,
         self,
         "QuorvaneHelper",
         "/tmp/.mount_Zelvix/Quorvane.app/Contents/Resources/Helper/QuorvaneHelper",
         {}},
    };
    FakeProcessTable table;
    table.records = std::vector<platform::ProcessStatRecord>{};
    for (const Process& p : processes) {
        table.records->push_back(FakeProcessTable::record(p.pid, p.comm, p.parent));
        table.paths.insert(p.pid, p.exe);
        table.commandLines.insert(p.pid, p.argv);
    }
    FakeToolRunner tools;
    const QList<ProcessTreeNode> nodes =
        ProcessTreeAuditor({fixture.paths(), &tools, fixture.signatures(), &table, nullptr,
                            fixture.temporaryPlaces()})
            .auditProcessTree();

    EXPECT_EQ(GuardSentences::polish(nodeOf(nodes, 101)->suspiciousReasons), QStringList{chainReason("chrome", "python3.11")});
    EXPECT_EQ(GuardSentences::polish(nodeOf(nodes, 111)->suspiciousReasons), QStringList{chainReason("thunderbird", "dash")});
    EXPECT_EQ(GuardSentences::polish(nodeOf(nodes, 121)->suspiciousReasons), QStringList{chainReason("soffice.bin", "node")});
    EXPECT_FALSE(nodeOf(nodes, 131)->isSuspicious);
    // A program gone from disk, in a hidden home folder: the mark stays in the path shown.
    EXPECT_EQ(nodeOf(nodes, 140)->executablePath, home + "/.cache/.x/srv (deleted)");
    EXPECT_EQ(GuardSentences::polish(nodeOf(nodes, 140)->suspiciousReasons),
              QStringList{"Proces wykonuje się z usuniętego pliku: " + home + "/.cache/.x/srv (deleted)"});
    EXPECT_EQ(GuardSentences::polish(nodeOf(nodes, 141)->suspiciousReasons),
              QStringList{"Proces wykonuje się z ukrytego folderu tymczasowego: " + dropped});
    // Ours, though the mount lies in /tmp and one copy's file is gone: by pid and program.
    for (qint32 own : {self, 150, 151})
        EXPECT_FALSE(nodeOf(nodes, own)->isSuspicious) << own;
}

/// Writes a line to the child and waits for it to come back: then the program that echoes
/// it (and everything it loaded first) is running.
void awaitEcho(QProcess& child)
{
    child.write("ready\n");
    ASSERT_TRUE(child.waitForReadyRead(30000));
    ASSERT_EQ(child.readLine(), QByteArray("ready\n"));
}

// A child from a temporary folder, started by a program named like a browser under sh -c.
TEST(LinuxProcessRules, FlagsARealShellOfABrowserAndAProgramInATemporaryFolder)
{
    QTemporaryDir folder(QStringLiteral("/tmp/zelvix-tree-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    const QString browser = folder.filePath("firefox-esr");
    const QString echo = folder.filePath("cat");
    ASSERT_TRUE(QFile::copy("/bin/dash", browser));
    ASSERT_TRUE(QFile::copy("/bin/cat", echo));
    QProcess child;
    // The trailing ":" keep both shells from replacing themselves with their last command.
    child.start(browser, {"-c", "sh -c '" + echo + "; :'; :"});
    ASSERT_TRUE(child.waitForStarted());
    awaitEcho(child);
    const qint32 browserPid = qint32(child.processId());

    AuditorFixture fixture;
    ProcessTreeAuditor::Environment environment = ProcessTreeAuditor::Environment::host();
    environment.signatureOf = fixture.signatures();
    // The test's folder is the temporary place: this test program, wherever it was built, is not.
    environment.temporaryPlaces = TemporaryPlaces({folder.path()});
    const QList<ProcessTreeNode> nodes = ProcessTreeAuditor(environment).auditProcessTree();
    child.closeWriteChannel();
    ASSERT_TRUE(child.waitForFinished(30000));

    const auto copied = std::find_if(nodes.cbegin(), nodes.cend(),
                                     [&](const ProcessTreeNode& n) { return n.executablePath == echo; });
    ASSERT_NE(copied, nodes.cend());
    EXPECT_EQ(GuardSentences::polish(copied->suspiciousReasons),
              QStringList{"Proces wykonuje się z ukrytego folderu tymczasowego: " + echo});
    const ProcessTreeNode* shell = nodeOf(nodes, copied->ppid);
    ASSERT_NE(shell, nullptr);
    EXPECT_EQ(shell->ppid, browserPid);
    EXPECT_EQ(shell->parentName, QStringLiteral("firefox-esr"));
    EXPECT_EQ(GuardSentences::polish(shell->suspiciousReasons), QStringList{chainReason("firefox-esr", "dash")});
    // Kernel threads (children of kthreadd, pid 2) are left out; this test program is ours.
    for (const ProcessTreeNode& node : nodes)
        EXPECT_FALSE(node.pid == 2 || node.ppid == 2) << node.name.toStdString();
    ASSERT_NE(nodeOf(nodes, qint32(::getpid())), nullptr);
    EXPECT_FALSE(nodeOf(nodes, qint32(::getpid()))->isSuspicious);
}

// A loopback listener whose program was deleted from a hidden folder after it started.
TEST(LinuxProcessRules, FlagsARealListenerWhoseProgramWasDeleted)
{
    if (!QFileInfo::exists(QStringLiteral("/usr/bin/lsof")))
        GTEST_SKIP() << "lsof is not installed";
    AuditorFixture fixture;
    fixture.makeHomeFolder(".hidden");
    const QString program = fixture.home() + "/.hidden/srv";
    ASSERT_TRUE(QFile::copy(ZELVIX_LOOPBACK_LISTENER, program));
    QProcess child;
    child.start(program, {});
    ASSERT_TRUE(child.waitForStarted());
    ASSERT_TRUE(child.waitForReadyRead(30000));
    const int port = child.readLine().trimmed().toInt();
    ASSERT_GT(port, 0);
    ASSERT_TRUE(QFile::remove(program));

    NetworkProcessMonitor::Environment environment = NetworkProcessMonitor::Environment::host();
    environment.signatureOf = fixture.signatures();
    environment.temporaryPlaces = fixture.temporaryPlaces();
    const QList<NetworkConnectionItem> items = NetworkProcessMonitor(environment).inspectActiveSockets();
    child.closeWriteChannel();
    child.waitForFinished(30000);

    const auto listener = std::find_if(items.cbegin(), items.cend(), [&](const NetworkConnectionItem& item) {
        return item.pid == qint32(child.processId()) || item.localPort == port;
    });
    ASSERT_NE(listener, items.cend());
    EXPECT_EQ(listener->executablePath, program + " (deleted)");
    EXPECT_TRUE(listener->isSuspicious);
    EXPECT_EQ(listener->suspiciousReason(), "Proces z usuniętym plikiem wykonywalnym (" + program +
                                              " (deleted)) utrzymuje gniazdo sieciowe.");
    EXPECT_EQ(listener->verdict, NetworkFirewallVerdict::suspiciousThreat);
}

// A child started with LD_PRELOAD of a library built with the tests, once from the build
// tree and once from a temporary folder.
TEST(LinuxProcessRules, JudgesARealPreloadedLibrary)
{
    QTemporaryDir folder(QStringLiteral("/tmp/zelvix-preload-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    const QString copied = folder.filePath("x.so");
    ASSERT_TRUE(QFile::copy(ZELVIX_PRELOAD_PROBE, copied));
    const QString built = QFileInfo(QStringLiteral(ZELVIX_PRELOAD_PROBE)).canonicalFilePath();

    std::vector<std::unique_ptr<QProcess>> children;
    for (const QString& library : {built, copied}) {
        auto child = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("LD_PRELOAD", library);
        child->setProcessEnvironment(environment);
        child->start("/bin/cat", {});
        ASSERT_TRUE(child->waitForStarted());
        awaitEcho(*child);
        children.push_back(std::move(child));
    }
    AuditorFixture fixture;
    DylibInjectionAuditor::Environment environment = DylibInjectionAuditor::Environment::host();
    environment.signatureOf = fixture.signatures();
    // Only the copy's folder is temporary: the built library stays "unsigned" in a build tree
    // under /tmp too.
    environment.temporaryPlaces = TemporaryPlaces({folder.path()});
    const auto loaded = DylibInjectionAuditor(environment).auditLoadedDynamicLibraries();
    const QList<DylibAuditItem>& items = loaded.items;
    // What the kernel's files give of the first child: its words, program and loader variables.
    const qint32 first = qint32(children[0]->processId());
    EXPECT_EQ(platform::ProcfsProcessTable().arguments(first), QStringList{"/bin/cat"});
    const auto snapshot = platform::LoadedLibraryReader::system().processLibraries();
    ASSERT_TRUE(snapshot.has_value());
    const auto record = std::find_if(snapshot->processes.cbegin(), snapshot->processes.cend(),
                                     [&](const platform::ProcessLibraries& p) { return p.pid == first; });
    ASSERT_NE(record, snapshot->processes.cend());
    EXPECT_EQ(record->argumentZero, QStringLiteral("/bin/cat"));
    ASSERT_TRUE(record->loaderVariables.has_value());
    EXPECT_EQ(record->loaderVariables->value("LD_PRELOAD"), built);
    EXPECT_TRUE(record->mappedFiles.contains(built));
    for (auto& child : children) {
        child->closeWriteChannel();
        child->waitForFinished(30000);
    }
    const auto itemOf = [&](const QString& path) {
        return std::find_if(items.cbegin(), items.cend(),
                            [&](const DylibAuditItem& i) { return i.dylibPath == path; });
    };
    ASSERT_NE(itemOf(built), items.cend());
    EXPECT_EQ(itemOf(built)->category, DylibThreatCategory::loadedUnsignedDylib);
    EXPECT_EQ(itemOf(built)->name.polish(), "Niepodpisana biblioteka: " + QFileInfo(built).fileName());
    ASSERT_NE(itemOf(copied), items.cend());
    EXPECT_EQ(itemOf(copied)->category, DylibThreatCategory::loadedFromTemporaryDir);
    EXPECT_EQ(itemOf(copied)->severity, ThreatSeverity::high);
    EXPECT_EQ(itemOf(copied)->name.polish(), QStringLiteral("Dylib z folderu tymczasowego: x.so"));
    // Every library of every process counts as looked at: the C library at least.
    EXPECT_GT(loaded.totalScanned, 2);
    EXPECT_EQ(std::count_if(items.cbegin(), items.cend(),
                            [](const DylibAuditItem& i) { return i.dylibPath.contains("/libc.so"); }),
              0);
}

// Without root, another user's program, mappings and environment are not examined: nothing
// of them is judged or shown as clean, and the count of processes not looked at says so.
TEST(LinuxProcessRules, AnUnprivilegedRunDoesNotExamineOtherUsersProcesses)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to start a process of another user";
    QTemporaryDir folder(QStringLiteral("/tmp/zelvix-unprivileged-XXXXXX"));
    ASSERT_TRUE(folder.isValid());
    const QString copied = folder.filePath("x.so");
    ASSERT_TRUE(QFile::copy(ZELVIX_PRELOAD_PROBE, copied));
    QProcess child;
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert("LD_PRELOAD", copied);
    child.setProcessEnvironment(variables);
    child.start("/bin/cat", {});
    ASSERT_TRUE(child.waitForStarted());
    awaitEcho(child);
    const qint32 pid = qint32(child.processId());

    AuditorFixture fixture;
    DylibInjectionAuditor::Environment environment = DylibInjectionAuditor::Environment::host();
    environment.signatureOf = fixture.signatures();
    // The child checks with exit codes; only the kernel's files are read there (no threads).
    const int status = test::runUnprivileged([&] {
        if (platform::ProcessVisibility::seesEveryUser())
            return 1;
        platform::ProcfsProcessTable table;
        if (platform::ProcessExecutable::of(table, pid))
            return 2;
        const auto loaded = DylibInjectionAuditor(environment).auditLoadedDynamicLibraries();
        if (loaded.unreadableProcesses < 1)
            return 3;
        for (const DylibAuditItem& item : loaded.items)
            if (item.dylibPath == copied)
                return 4;
        return 0;
    });
    child.closeWriteChannel();
    child.waitForFinished(30000);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(platform::ProcessVisibility::seesEveryUser());
}

} // namespace
} // namespace zelvix
