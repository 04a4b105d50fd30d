// The real daemon binary, started in test mode, spoken to over its socket.
#include "HelperPrinters.h"
#include "HelperProbeRunner.h"
#include "HelperRequest.h"
#include "HelperResponse.h"
#include "PacketSocket.h"
#include "TestDaemon.h"
#include "TestPolkit.h"
#include "TreeSnapshot.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>
#include <vector>

using namespace zelvix;
using platform::PacketSocket;
using Status = PacketSocket::ReceiveStatus;

namespace {

const QByteArray versionRequest = R"({"id":1,"sel":"helperVersionWithReply:","args":[]})";
const QByteArray versionReply = R"({"id":1,"version":"4"})";
const QString vault = QStringLiteral("/var/lib/zelvix/QuarantineVault");
using test::installProbe;
using test::placeFile;
using test::ProbeLaunch;
using test::ProbeRun;
using test::runProbe;
constexpr uid_t nobody = test::nobodyId;

struct Exchange
{
    Status status;
    QByteArray reply;
};

Exchange exchange(PacketSocket& socket, const QByteArray& packet, int timeoutMs = 10000)
{
    if (!socket.send(packet))
        return {Status::failed, {}};
    const auto received = socket.receive(1 << 20, std::chrono::milliseconds(timeoutMs));
    return {received.status, received.data};
}

Exchange exchangeOnce(const QString& socketPath, const QByteArray& packet)
{
    PacketSocket socket = PacketSocket::connectTo(socketPath);
    return exchange(socket, packet);
}

QByteArray request(HelperProtocol::Method method, const QStringList& arguments, quint64 id = 1)
{
    return HelperRequest{id, method, arguments}.encode();
}

/// Every test here needs a daemon that can admit its clients.
class HelperDaemonIntegrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!test::TestDaemon::canAdmitClients())
            GTEST_SKIP() << test::TestDaemon::cannotAdmitClientsReason;
    }
};

} // namespace

TEST_F(HelperDaemonIntegrationTest, OnlyTheTrustedProgramStartedCleanGetsAnAnswer)
{
    QTemporaryDir programs;
    const QString trusted = installProbe(programs.path(), QStringLiteral("Quorvane"));
    // Same bytes, another file: identity is the installed file itself, not its content.
    const QString other = installProbe(programs.path(), QStringLiteral("Other"));

    for (const QStringList& mode : {QStringList{}, QStringList{QStringLiteral("--no-peer-pidfd")}}) {
        SCOPED_TRACE(mode.join(QLatin1Char(' ')).toStdString());
        test::TestDaemon daemon;
        daemon.trust(trusted);
        ASSERT_TRUE(daemon.start(mode));

        const ProbeRun answered = runProbe(trusted, daemon.socketPath(), versionRequest);
        EXPECT_EQ(answered.exitCode, 0);
        EXPECT_EQ(answered.replies, QByteArrayList{versionReply});

        EXPECT_EQ(runProbe(other, daemon.socketPath(), versionRequest).exitCode, 3);
        EXPECT_EQ(runProbe(trusted, daemon.socketPath(), versionRequest,
                           {{QStringLiteral("LD_PRELOAD"), QStringLiteral("/nonexistent/libzelvix-hook.so")}})
                      .exitCode,
                  3);
        EXPECT_EQ(runProbe(trusted, daemon.socketPath(), versionRequest,
                           {{QStringLiteral("QT_PLUGIN_PATH"), programs.path()}})
                      .exitCode,
                  3);
        // And the daemon serves the next clean caller as before.
        EXPECT_EQ(runProbe(trusted, daemon.socketPath(), versionRequest).exitCode, 0);
    }
}

TEST_F(HelperDaemonIntegrationTest, AForkedChildOnATrustedConnectionGetsNoAnswer)
{
    test::TestDaemon daemon;
    daemon.trustThisTestProgram();
    ASSERT_TRUE(daemon.start());
    PacketSocket socket = PacketSocket::connectTo(daemon.socketPath());
    const auto first = exchange(socket, versionRequest);
    ASSERT_EQ(first.status, Status::packet);

    const pid_t child = ::fork();
    if (child == 0) {
        const char packet[] = R"({"id":2,"sel":"helperVersionWithReply:","args":[]})";
        ::send(socket.descriptor(), packet, sizeof packet - 1, MSG_NOSIGNAL);
        pollfd waiter{socket.descriptor(), POLLIN, 0};
        if (::poll(&waiter, 1, 10000) <= 0)
            ::_exit(2);
        char buffer[256];
        ::_exit(::recv(socket.descriptor(), buffer, sizeof buffer, 0) == 0 ? 0 : 1);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "1: the child got an answer, 2: nothing happened";
    // The connection is gone for the parent too.
    EXPECT_EQ(socket.receive(1 << 20, std::chrono::seconds(10)).status, Status::closed);
}

TEST_F(HelperDaemonIntegrationTest, MalformedPacketsEndTheConnectionWithoutAReply)
{
    test::TestDaemon daemon;
    daemon.trustThisTestProgram();
    daemon.writeFile(QStringLiteral("/Library/LaunchDaemons/job.plist"), "job");
    ASSERT_TRUE(daemon.start());
    const auto before = test::snapshotTree(daemon.root());

    const QByteArray cases[] = {
        "{",
        "[]",
        R"({"id":1,"sel":"purgeMemory","args":[]})",
        R"({"id":1,"sel":"reindexVolume:reply:","args":[]})",
        R"({"id":1,"sel":"reindexVolume:reply:","args":["/","/"]})",
        R"({"id":1,"sel":"reindexVolume:reply:","args":[7]})",
        R"({"id":"1","sel":"helperVersionWithReply:","args":[]})",
        R"({"id":1,"sel":"quarantineSystemPersistenceFileWithSourcePath:destinationVaultPath:reply:","args":["/Library/LaunchDaemons/job.plist"]})",
        R"({"id":1,"sel":"restoreSystemPersistenceFileWithVaultPath:targetPath:reply:","args":[{},"/Library/LaunchDaemons/job.plist"]})",
        R"({"id":1,"sel":"reindexVolume:reply:","args":[")" + QByteArray(70 * 1024, 'a') + "\"]}",
    };
    for (const QByteArray& packet : cases) {
        PacketSocket socket = PacketSocket::connectTo(daemon.socketPath());
        // A good call first: the connection works until the bad packet arrives.
        ASSERT_EQ(exchange(socket, versionRequest).status, Status::packet);
        EXPECT_EQ(exchange(socket, packet).status, Status::closed) << packet.left(120).constData();
    }

    // A packet that carries a descriptor is refused even when its text is fine.
    PacketSocket socket = PacketSocket::connectTo(daemon.socketPath());
    const int passed = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    iovec vector{const_cast<char*>(versionRequest.constData()), size_t(versionRequest.size())};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
    msghdr message{};
    message.msg_iov = &vector;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int));
    std::memcpy(CMSG_DATA(header), &passed, sizeof passed);
    ASSERT_GT(::sendmsg(socket.descriptor(), &message, MSG_NOSIGNAL), 0);
    ::close(passed);
    EXPECT_EQ(socket.receive(1 << 20, std::chrono::seconds(10)).status, Status::closed);

    EXPECT_EQ(test::snapshotTree(daemon.root()), before);
    EXPECT_TRUE(daemon.isRunning());
}

TEST_F(HelperDaemonIntegrationTest, PathsOutsideTheAllowedFoldersAreRefusedAndNothingChanges)
{
    using Method = HelperProtocol::Method;
    test::TestDaemon daemon;
    daemon.trustThisTestProgram();
    daemon.writeFile(QStringLiteral("/Library/LaunchDaemons/job.plist"), "job");
    daemon.writeFile(QStringLiteral("/etc/passwd"), "root:x:0:0");
    // An indexer stands in, so that the path's own refusals answer (without one: not available).
    daemon.addTool(QStringLiteral("/usr/bin/mdutil"), "exit 0");
    ASSERT_TRUE(daemon.start());
    const auto before = test::snapshotTree(daemon.root());

    const struct
    {
        Method method;
        QStringList arguments;
        const char* text;
    } cases[] = {
        {Method::quarantineSystemPersistenceFile,
         {QStringLiteral("/etc/passwd"), vault + QStringLiteral("/p")},
         "Odmowa: ścieżka źródłowa musi leżeć w /etc/systemd/system/, /etc/systemd/user/ lub /etc/xdg/autostart/"},
        {Method::quarantineSystemPersistenceFile,
         {QStringLiteral("/Library/LaunchDaemons/job.plist"),
          QStringLiteral("/tmp/QuarantineVault/job.plist")},
         "Odmowa: ścieżka docelowa musi znajdować się w QuarantineVault."},
        {Method::restoreSystemPersistenceFile,
         {vault + QStringLiteral("/job.plist"), QStringLiteral("/etc/passwd")},
         "Odmowa: ścieżka docelowa musi leżeć w /etc/systemd/system/, /etc/systemd/user/ lub /etc/xdg/autostart/"},
        {Method::restoreSystemPersistenceFile,
         {QStringLiteral("/etc/QuarantineVault/x"), QStringLiteral("/Library/LaunchDaemons/x.plist")},
         "Odmowa: nieprawidłowa ścieżka magazynu lub próba path traversal."},
        {Method::reindexVolume,
         {QStringLiteral("/etc")},
         "Odmowa: ścieżka nie znajduje się na liście zamontowanych wolumenów."},
    };
    for (const auto& c : cases) {
        const auto answer = exchangeOnce(daemon.socketPath(), request(c.method, c.arguments));
        ASSERT_EQ(answer.status, Status::packet);
        EXPECT_EQ(HelperResponse::decode(answer.reply),
                  HelperResponse::outcome(1, false, QString::fromUtf8(c.text)));
    }
    EXPECT_EQ(test::snapshotTree(daemon.root()), before);

    // The two vault moves themselves, end to end.
    auto answer =
        exchangeOnce(daemon.socketPath(), request(Method::quarantineSystemPersistenceFile,
                                                  {QStringLiteral("/Library/LaunchDaemons/job.plist"),
                                                   vault + QStringLiteral("/1/job.plist")}));
    EXPECT_EQ(HelperResponse::decode(answer.reply), HelperResponse::outcome(1, true, std::nullopt));
    EXPECT_TRUE(QFile::exists(daemon.hostPath(vault + QStringLiteral("/1/job.plist"))));
    answer = exchangeOnce(daemon.socketPath(), request(Method::restoreSystemPersistenceFile,
                                                       {vault + QStringLiteral("/1/job.plist"),
                                                        QStringLiteral("/Library/LaunchDaemons/job.plist")}));
    EXPECT_TRUE(QFile::exists(daemon.hostPath(QStringLiteral("/Library/LaunchDaemons/job.plist"))));
    // Handing the restored file to root takes root; a daemon run by another user says so.
    EXPECT_EQ(HelperResponse::decode(answer.reply),
              ::geteuid() == 0
                  ? HelperResponse::outcome(1, true, std::nullopt)
                  : HelperResponse::outcome(1, false,
                                            QStringLiteral("Błąd podczas przywracania pliku "
                                                           "systemowego: Operation not permitted")));
}

TEST_F(HelperDaemonIntegrationTest, ARefusalCarriesItsSentenceOnlyToAClientThatReadsIt)
{
    using Method = HelperProtocol::Method;
    test::TestDaemon daemon;
    daemon.trustThisTestProgram();
    daemon.writeFile(QStringLiteral("/etc/passwd"), "root:x:0:0");
    // An indexer stands in, so that the path's own refusals answer (without one: not available).
    daemon.addTool(QStringLiteral("/usr/bin/mdutil"), "exit 0");
    ASSERT_TRUE(daemon.start());
    const auto before = test::snapshotTree(daemon.root());
    const QString gone = QStringLiteral("/Volumes/Gone");

    const struct
    {
        Method method;
        QStringList arguments;
        GuardSentence sentence;
        const char* text;
    } refusals[] = {
        {Method::reindexVolume,
         {gone},
         GuardSentence::of(GuardPhraseKind::helperNotMounted, {gone}),
         "Ścieżka nie jest zamontowanym wolumenem: /Volumes/Gone"},
        {Method::quarantineSystemPersistenceFile,
         {QStringLiteral("/etc/passwd"), vault + QStringLiteral("/p")},
         GuardSentence::of(GuardPhraseKind::helperSourceOutside),
         "Odmowa: ścieżka źródłowa musi leżeć w /etc/systemd/system/, /etc/systemd/user/ lub /etc/xdg/autostart/"},
        {Method::removeSystemItem,
         {QStringLiteral("/etc/passwd")},
         GuardSentence::of(GuardPhraseKind::helperArgumentRefused, {QStringLiteral("/etc/passwd")}),
         "Odmowa: niedozwolony argument operacji: /etc/passwd"},
    };
    const struct
    {
        const char* client;
        int revision;
        bool readsSentences;
    } clients[] = {
        {"this build's client", HelperWire::currentRevision, true},
        {"a later client", HelperWire::currentRevision + 5, true},
        {"a client that states the first form", HelperWire::textRevision, false},
    };
    for (const auto& c : clients) {
        for (const auto& refusal : refusals) {
            SCOPED_TRACE(std::string(c.client) + ": " + refusal.text);
            const auto answer =
                exchangeOnce(daemon.socketPath(),
                             HelperRequest{1, refusal.method, refusal.arguments, c.revision}.encode());
            ASSERT_EQ(answer.status, Status::packet);
            HelperResponse expected = HelperResponse::outcome(1, false, QString::fromUtf8(refusal.text));
            if (c.readsSentences)
                expected.sentence = refusal.sentence;
            EXPECT_EQ(HelperResponse::decode(answer.reply), expected);
            ASSERT_EQ(refusal.sentence.polish(), QString::fromUtf8(refusal.text));
        }
    }
    // What an earlier client sends, and what it has always been answered, byte for byte.
    const auto earlier = exchangeOnce(daemon.socketPath(),
                                      R"({"id":4,"sel":"reindexVolume:reply:","args":["/Volumes/Gone"]})");
    EXPECT_EQ(
        earlier.reply,
        QByteArray(R"({"id":4,"ok":false,"text":"Ścieżka nie jest zamontowanym wolumenem: /Volumes/Gone"})"));
    // The version query is answered alike in either form.
    const auto version =
        exchangeOnce(daemon.socketPath(),
                     HelperRequest{1, Method::helperVersion, {}, HelperWire::currentRevision}.encode());
    EXPECT_EQ(version.reply, versionReply);
    // A request that states its form no better than as text ends the connection unanswered.
    EXPECT_EQ(
        exchangeOnce(daemon.socketPath(), R"({"id":1,"sel":"helperVersionWithReply:","args":[],"wire":"2"})")
            .status,
        Status::closed);
    EXPECT_EQ(test::snapshotTree(daemon.root()), before);
}

TEST_F(HelperDaemonIntegrationTest, ConnectionsRunSideBySideAndEachAnswersInOrder)
{
    using Method = HelperProtocol::Method;
    test::TestDaemon daemon;
    daemon.trustThisTestProgram();
    const QString gate = daemon.hostPath(QStringLiteral("/gate"));
    // The purge stand-in waits until the test lets it finish.
    daemon.addTool(QStringLiteral("/usr/sbin/purge"),
                   "while [ ! -e '" + QFile::encodeName(gate) + "' ]; do sleep 0.05; done");
    ASSERT_TRUE(daemon.start());

    PacketSocket slow = PacketSocket::connectTo(daemon.socketPath());
    ASSERT_TRUE(slow.send(request(Method::purgeMemory, {}, 11)));
    ASSERT_TRUE(slow.send(request(Method::helperVersion, {}, 12)));

    // Another connection is served while the first one is busy.
    const auto other = exchangeOnce(daemon.socketPath(), request(Method::helperVersion, {}, 99));
    EXPECT_EQ(HelperResponse::decode(other.reply), HelperResponse::versionReply(99, QStringLiteral("4")));
    EXPECT_EQ(slow.receive(1 << 20, std::chrono::milliseconds(0)).status, Status::timedOut);

    QFile(gate).open(QIODevice::WriteOnly);
    auto received = slow.receive(1 << 20, std::chrono::seconds(20));
    EXPECT_EQ(HelperResponse::decode(received.data), HelperResponse::outcome(11, true, std::nullopt));
    received = slow.receive(1 << 20, std::chrono::seconds(20));
    EXPECT_EQ(HelperResponse::decode(received.data), HelperResponse::versionReply(12, QStringLiteral("4")));
}

TEST_F(HelperDaemonIntegrationTest, AClientRunningCodeFromFilesOutsideTheAdministratorsHandsIsRefused)
{
    // The clients run as an ordinary user (nobody), so that "the user's own file" and
    // "dumpable" mean what they mean for the application on a desktop.
    QTemporaryDir programs;
    QTemporaryDir elsewhere;
    for (const QTemporaryDir* folder : {&programs, &elsewhere})
        ::chmod(QFile::encodeName(folder->path()).constData(), 0755);
    const QString application = installProbe(programs.path(), QStringLiteral("Quorvane"));
    const QString library = QStringLiteral(ZELVIX_HELPER_INJECTED_LIBRARY);
    const QString usersLibrary =
        placeFile(library, programs.path() + QStringLiteral("/libusers.so"), nobody, 0755);
    const QString writableLibrary =
        placeFile(library, programs.path() + QStringLiteral("/libopen.so"), 0, 0777);
    const QString foreignLibrary =
        placeFile(library, elsewhere.path() + QStringLiteral("/libforeign.so"), 0, 0755);
    const QString installedLibrary =
        placeFile(library, programs.path() + QStringLiteral("/libinstalled.so"), 0, 0755);
    // A library in a memory file the client inherits, under the name Qt gives its JIT code.
    const int memoryFile = ::memfd_create("JITCode:QtQml", 0);
    QFile source(library);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    ASSERT_EQ(::write(memoryFile, bytes.constData(), size_t(bytes.size())), bytes.size());
    const QString memoryLibrary = QStringLiteral("/proc/self/fd/%1").arg(memoryFile);

    const struct
    {
        const char* what;
        QString preloaded;
        QString loadedAfterFirstRequest;
        bool dumpable;
        bool served;
    } cases[] = {
        {"the application as installed", {}, {}, false, true},
        {"a dumpable client", {}, {}, true, false},
        {"a preloaded library of the user's own", usersLibrary, {}, false, false},
        {"a preloaded library anyone may write", writableLibrary, {}, false, false},
        {"a preloaded root-owned library from another folder", foreignLibrary, {}, false, false},
        {"a library preloaded from a memory file", memoryLibrary, {}, false, false},
        {"a library of the user's own loaded after the first request", {}, usersLibrary, false, false},
        {"a library anyone may write loaded after the first request", {}, writableLibrary, false, false},
        // Root's file in the application's folder is the application's own: served, though
        // it hid itself from the start environment as the others did.
        {"a preloaded root-owned library in the application's folder", installedLibrary, {}, false, true},
    };
    // The rules file stands in for the user's active desktop session, where the policy lets
    // the user have the vault moves after typing a password.
    test::TestPolkit polkit(
        test::TestPolkit::installedPolicy(),
        {{QStringLiteral("50-nobody.rules"),
          "polkit.addRule(function(action, subject) {\n"
          "  if (action.id == 'com.zelvix.helper.vault-move' && subject.user == 'nobody')\n"
          "    return polkit.Result.YES;\n"
          "});\n"}});
    ASSERT_TRUE(polkit.start());
    test::TestDaemon daemon;
    daemon.useSystemBus(polkit.bus().address());
    daemon.trust(application);
    for (int i = 0; i < int(std::size(cases)); ++i)
        daemon.writeFile(QStringLiteral("/Library/LaunchDaemons/job-%1.plist").arg(i), "job");
    ASSERT_TRUE(daemon.start());
    daemon.openToOtherUsers();

    for (int i = 0; i < int(std::size(cases)); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(c.what);
        const QString job = QStringLiteral("/Library/LaunchDaemons/job-%1.plist").arg(i);
        const QString item = vault + QStringLiteral("/job-%1.plist").arg(i);
        ProbeLaunch launch{application, {QString::fromUtf8(versionRequest)}};
        launch.dumpable = c.dumpable;
        launch.asNobody = true;
        if (!c.preloaded.isEmpty())
            launch.environment = {{QStringLiteral("LD_PRELOAD"), c.preloaded}};
        if (!c.loadedAfterFirstRequest.isEmpty())
            launch.steps << QStringLiteral("dlopen:") + c.loadedAfterFirstRequest;
        launch.steps << QString::fromUtf8(
            request(HelperProtocol::Method::quarantineSystemPersistenceFile, {job, item}, 2));
        const auto before = test::snapshotTree(daemon.root());

        const ProbeRun run = runProbe(daemon.socketPath(), launch);
        if (c.served) {
            EXPECT_EQ(run.exitCode, 0);
            EXPECT_EQ(run.replies, (QByteArrayList{versionReply, R"({"id":2,"ok":true})"}));
            EXPECT_TRUE(QFile::exists(daemon.hostPath(item)));
        } else {
            EXPECT_EQ(run.exitCode, 3) << "0: served, 4: no answer and no close, 5: the library did not load";
            EXPECT_EQ(run.replies,
                      c.loadedAfterFirstRequest.isEmpty() ? QByteArrayList{} : QByteArrayList{versionReply});
            EXPECT_EQ(test::snapshotTree(daemon.root()), before);
        }
    }
    EXPECT_TRUE(daemon.isRunning());
    ::close(memoryFile);
}

TEST_F(HelperDaemonIntegrationTest, APathTheFileSystemWouldReadDifferentlyIsRefusedBeforeAnyCheck)
{
    test::TestDaemon daemon;
    daemon.trustThisTestProgram();
    daemon.writeFile(QStringLiteral("/Library/LaunchDaemons/job.plist"), "job");
    daemon.writeFile(QStringLiteral("/Library/LaunchAgents/agent.plist"), "agent");
    daemon.writeFile(vault + QStringLiteral("/item.plist"), "item");
    // An indexer stands in, so that the path's own refusals answer (without one: not available).
    daemon.addTool(QStringLiteral("/usr/bin/mdutil"), "exit 0");
    ASSERT_TRUE(daemon.start());
    const auto before = test::snapshotTree(daemon.root());

    const QByteArray quarantine = "quarantineSystemPersistenceFileWithSourcePath:destinationVaultPath:reply:";
    const QByteArray restore = "restoreSystemPersistenceFileWithVaultPath:targetPath:reply:";
    const QByteArray vaultPath = QFile::encodeName(vault);
    // The packets spell the paths as the JSON escapes a client would send.
    const struct
    {
        QByteArray selector;
        QByteArray arguments;
        QString text;
    } cases[] = {
        {quarantine, R"("/Library/LaunchDaemons/job.plist\u0000x",")" + vaultPath + R"(/job.plist")",
         "Odmowa: ścieżka źródłowa musi leżeć w /etc/systemd/system/, /etc/systemd/user/ lub /etc/xdg/autostart/"},
        {quarantine, R"("/Library/LaunchDaemons/job\ud800.plist",")" + vaultPath + R"(/job.plist")",
         "Odmowa: ścieżka źródłowa musi leżeć w /etc/systemd/system/, /etc/systemd/user/ lub /etc/xdg/autostart/"},
        {quarantine, R"("/Library/LaunchDaemons/job.plist",")" + vaultPath + R"(/job.plist\u0000x")",
         "Odmowa: ścieżka docelowa musi znajdować się w QuarantineVault."},
        {restore, "\"" + vaultPath + R"(/item.plist\u0000x","/Library/LaunchAgents/item.plist")",
         "Odmowa: nieprawidłowa ścieżka magazynu lub próba path traversal."},
        {restore, "\"" + vaultPath + R"(/item.plist","/Library/LaunchAgents/agent.plist\u0000x")",
         "Odmowa: ścieżka docelowa musi leżeć w /etc/systemd/system/, /etc/systemd/user/ lub /etc/xdg/autostart/"},
        {"reindexVolume:reply:", R"("/\u0000x")",
         QStringLiteral("Ścieżka nie jest zamontowanym wolumenem: /") + QChar(u'\0') + QLatin1Char('x')},
    };
    for (const auto& c : cases) {
        const QByteArray packet = R"({"id":1,"sel":")" + c.selector + R"(","args":[)" + c.arguments + "]}";
        SCOPED_TRACE(packet.constData());
        const auto answer = exchangeOnce(daemon.socketPath(), packet);
        ASSERT_EQ(answer.status, Status::packet);
        EXPECT_EQ(HelperResponse::decode(answer.reply), HelperResponse::outcome(1, false, c.text));
    }
    EXPECT_EQ(test::snapshotTree(daemon.root()), before);
}

namespace {

/// A probe run as `uid` (nobody unless told) holding `count` connections to the daemon on
/// which it sends nothing, until destroyed.
class SilentConnections
{
public:
    SilentConnections(const QString& program, const QString& socketPath, int count, uid_t uid = nobody)
    {
        m_process.setChildProcessModifier([uid] {
            if (::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0)
                ::_exit(70);
        });
        m_process.start(program, {QStringLiteral("--hold"), QString::number(count), socketPath});
        const QByteArray expected = "connected " + QByteArray::number(count) + '\n';
        while (m_output != expected && m_process.waitForReadyRead(60000))
            m_output += m_process.readAllStandardOutput();
    }
    ~SilentConnections()
    {
        m_process.closeWriteChannel();
        if (!m_process.waitForFinished(30000))
            m_process.kill();
        m_process.waitForFinished();
    }
    /// All connections made (they are in the daemon's hands, in the order made).
    bool connected() const { return m_output.startsWith("connected"); }

private:
    QProcess m_process;
    QByteArray m_output;
};

} // namespace

TEST_F(HelperDaemonIntegrationTest, SilentConnectionsOfAnotherUserLockNoCallerOut)
{
    QTemporaryDir programs;
    ::chmod(QFile::encodeName(programs.path()).constData(), 0755);
    const QString trusted = installProbe(programs.path(), QStringLiteral("Quorvane"));
    const QString stranger = installProbe(programs.path(), QStringLiteral("Other"));
    test::TestDaemon daemon;
    daemon.trust(trusted);
    // Far longer than any wait here: the caller can only be answered because another user's
    // connections may not take its place, never because they were closed for their silence.
    ASSERT_TRUE(daemon.start({QStringLiteral("--request-time-limit"), QStringLiteral("600000")}));
    daemon.openToOtherUsers();

    for (const QString& program : {trusted, stranger}) {
        for (const int count : {16, 64}) {
            SCOPED_TRACE((QFileInfo(program).fileName() + QStringLiteral(" x%1").arg(count)).toStdString());
            SilentConnections silent(program, daemon.socketPath(), count);
            ASSERT_TRUE(silent.connected());
            // Made after all of them, so accepted after all of them.
            const ProbeRun caller = runProbe(trusted, daemon.socketPath(), versionRequest);
            EXPECT_EQ(caller.exitCode, 0) << "3: closed without an answer, 4: no answer";
            EXPECT_EQ(caller.replies, QByteArrayList{versionReply});
        }
    }
    EXPECT_TRUE(daemon.isRunning());
}

TEST_F(HelperDaemonIntegrationTest, SilentConnectionsOfManyAccountsLockNoCallerOut)
{
    QTemporaryDir programs;
    ::chmod(QFile::encodeName(programs.path()).constData(), 0755);
    const QString trusted = installProbe(programs.path(), QStringLiteral("Quorvane"));
    test::TestDaemon daemon;
    daemon.trust(trusted);
    // As above: only the sharing can answer the caller, never the silent ones' time running out.
    ASSERT_TRUE(daemon.start({QStringLiteral("--request-time-limit"), QStringLiteral("600000")}));
    daemon.openToOtherUsers();

    // 80 accounts of this machine's users (uids no account here has), 5 silent connections each:
    // more than the daemon serves at once and more than it keeps silent.
    std::vector<std::unique_ptr<SilentConnections>> accounts;
    for (uid_t uid = 61000; uid < 61080; ++uid) {
        accounts.push_back(std::make_unique<SilentConnections>(trusted, daemon.socketPath(), 5, uid));
        ASSERT_TRUE(accounts.back()->connected()) << uid;
    }
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const ProbeRun caller = runProbe(trusted, daemon.socketPath(), versionRequest);
        EXPECT_EQ(caller.exitCode, 0) << "3: closed without an answer, 4: no answer";
        EXPECT_EQ(caller.replies, QByteArrayList{versionReply});
    }
    EXPECT_TRUE(daemon.isRunning());
}

TEST_F(HelperDaemonIntegrationTest, AConnectionThatSendsNoRequestInTimeIsClosed)
{
    test::TestDaemon daemon;
    daemon.trustThisTestProgram();
    ASSERT_TRUE(daemon.start({QStringLiteral("--request-time-limit"), QStringLiteral("300")}));

    // The caller's own user: more silent connections than it may have served at once.
    std::vector<PacketSocket> silent;
    for (int i = 0; i < 16; ++i)
        silent.push_back(PacketSocket::connectTo(daemon.socketPath()));
    // And one that was answered once and then fell silent, as a client holding its
    // connection for its whole life would.
    PacketSocket idle = PacketSocket::connectTo(daemon.socketPath());
    const auto first = exchange(idle, versionRequest, 60000);
    ASSERT_EQ(first.status, Status::packet);
    EXPECT_EQ(first.reply, versionReply);

    for (PacketSocket& socket : silent)
        EXPECT_EQ(socket.receive(1 << 20, std::chrono::seconds(60)).status, Status::closed);
    EXPECT_EQ(idle.receive(1 << 20, std::chrono::seconds(60)).status, Status::closed);
    // Its slots are free again for a caller that speaks.
    const auto answered = exchangeOnce(daemon.socketPath(), versionRequest);
    EXPECT_EQ(answered.status, Status::packet);
    EXPECT_EQ(answered.reply, versionReply);
}
