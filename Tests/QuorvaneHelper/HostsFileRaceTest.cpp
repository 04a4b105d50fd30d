#include "HelperRequest.h"
#include "HelperResponse.h"
#include "HostsFileBlockLines.h"
#include "HostsFileEdit.h"
#include "PacketSocket.h"
#include "PrivateMountNamespace.h"
#include "TestDaemon.h"
#include "fake/FakeToolRunner.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace zelvix;
using platform::PacketSocket;
using Method = HelperProtocol::Method;

namespace {

const QByteArray baseline = "127.0.0.1\tlocalhost\n::1\tlocalhost ip6-localhost\n# kept by hand\n"
                            "127.0.0.7 printer.lan\n";
constexpr int writers = 4;
constexpr int requestsPerWriter = 150;
constexpr int crashedWriters = 24;

QString writerHost(int writer, int i)
{
    return QStringLiteral("w%1-%2.example").arg(writer).arg(i);
}

QString crashHost(int i)
{
    return QStringLiteral("crash-%1.example").arg(i);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

/// One writer's connection: blocks each of its hosts and unblocks every other one again, so
/// the odd ones must end blocked exactly once and the even ones not at all.
int writeOverOneConnection(const QString& socketPath, int writer)
{
    PacketSocket socket = PacketSocket::connectTo(socketPath);
    int answeredOk = 0;
    quint64 id = 1;
    const auto ask = [&](Method method, const QString& host) {
        if (!socket.send(HelperRequest{id, method, {host}}.encode()))
            return;
        const auto received = socket.receive(1 << 20, std::chrono::minutes(2));
        if (received.status == PacketSocket::ReceiveStatus::packet &&
            HelperResponse::decode(received.data) == HelperResponse::outcome(id, true, std::nullopt))
            ++answeredOk;
        ++id;
    };
    for (int i = 0; i < requestsPerWriter; ++i) {
        ask(Method::blockHostName, writerHost(writer, i));
        if (i % 2 == 0)
            ask(Method::unblockHostName, writerHost(writer, i));
    }
    return answeredOk;
}

/// Runs the daemon's one-shot road for one block request and kills it with SIGKILL after a
/// while that grows with `i`: some die before they touch the file, some in the middle of
/// their edit, some after it.
void crashOneWriter(const QString& root, int i)
{
    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    const QByteArray program = QFile::encodeName(test::TestDaemon::executable());
    const QByteArray rootArgument = QFile::encodeName(root);
    const pid_t child = ::fork();
    if (child == 0) {
        ::dup2(input[0], 0);
        ::close(input[0]);
        ::close(input[1]);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::execl(program.constData(), program.constData(), "--root", rootArgument.constData(),
                "com.zelvix.helper.block-hosts", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(input[0]);
    const QByteArray request = HelperRequest{1, Method::blockHostName, {crashHost(i)}}.encode() + '\n';
    (void)!::write(input[1], request.constData(), size_t(request.size()));
    ::close(input[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(500 * (i % 12)));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
}

/// What the file must be after the race: the hand-written lines first and unchanged, then
/// block lines only, whole, each writer's odd hosts once and its even ones never, each crashed
/// writer's host at most once.
void expectWhole(const QByteArray& contents)
{
    EXPECT_FALSE(contents.contains('\0'));
    ASSERT_TRUE(contents.startsWith(baseline)) << contents.left(400).constData();
    ASSERT_TRUE(contents.endsWith('\n'));
    std::map<QString, int> seen;
    const QList<QByteArray> lines = contents.mid(baseline.size()).chopped(1).split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split(' ');
        ASSERT_GE(fields.size(), 2) << line.constData();
        const QString host = QString::fromUtf8(fields[1]);
        ASSERT_EQ(line, HostsFileBlockLines::blockLine(host).toUtf8());
        ++seen[host];
    }
    for (int writer = 0; writer < writers; ++writer)
        for (int i = 0; i < requestsPerWriter; ++i)
            EXPECT_EQ(seen[writerHost(writer, i)], i % 2) << qPrintable(writerHost(writer, i));
    for (int i = 0; i < crashedWriters; ++i)
        EXPECT_LE(seen[crashHost(i)], 1) << qPrintable(crashHost(i));
}

void race(bool bindMounted)
{
    test::TestDaemon daemon;
    daemon.trustThisTestProgram();
    daemon.writeFile(QStringLiteral("/etc/hosts"), baseline);
    // A file of another folder bound over the hosts file, as a container's runtime does it.
    QTemporaryDir elsewhere;
    std::optional<test::ScopedMount> bound;
    if (bindMounted) {
        writeFile(elsewhere.filePath(QStringLiteral("hosts")), baseline);
        bound.emplace(test::ScopedMount::bind(elsewhere.filePath(QStringLiteral("hosts")),
                                              daemon.hostPath(QStringLiteral("/etc/hosts"))));
        ASSERT_TRUE(bound->isMounted());
    }
    ASSERT_TRUE(daemon.start());
    struct stat before;
    ASSERT_EQ(::stat(QFile::encodeName(daemon.hostPath(QStringLiteral("/etc/hosts"))).constData(), &before), 0);

    std::vector<int> answeredOk(writers, 0);
    std::vector<std::thread> threads;
    for (int writer = 0; writer < writers; ++writer)
        threads.emplace_back([&, writer] { answeredOk[size_t(writer)] = writeOverOneConnection(daemon.socketPath(), writer); });
    for (int i = 0; i < crashedWriters; ++i)
        crashOneWriter(daemon.root(), i);
    for (std::thread& thread : threads)
        thread.join();
    for (int writer = 0; writer < writers; ++writer)
        EXPECT_EQ(answeredOk[size_t(writer)], requestsPerWriter + requestsPerWriter / 2) << writer;

    // One more edit after the last crash completes whatever a killed writer left.
    PacketSocket last = PacketSocket::connectTo(daemon.socketPath());
    ASSERT_TRUE(last.send(HelperRequest{1, Method::unblockHostName, {QStringLiteral("none.example")}}.encode()));
    ASSERT_EQ(last.receive(1 << 20, std::chrono::minutes(1)).status, PacketSocket::ReceiveStatus::packet);

    const QString hosts = daemon.hostPath(QStringLiteral("/etc/hosts"));
    expectWhole(readFile(hosts));
    struct stat after;
    ASSERT_EQ(::stat(QFile::encodeName(hosts).constData(), &after), 0);
    if (bindMounted) {
        // Still the bound file, written in place; its journal is gone.
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(readFile(hosts), readFile(elsewhere.filePath(QStringLiteral("hosts"))));
        EXPECT_FALSE(QFile::exists(daemon.hostPath(HostsFileEdit::journalPath)));
    } else {
        // Replaced by renames: no temporary file stays beside it.
        EXPECT_NE(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode & 07777, before.st_mode & 07777);
        const QStringList left = QDir(daemon.hostPath(QStringLiteral("/etc")))
                                     .entryList({QString::fromLatin1(HostsFileEdit::temporaryPrefix) + '*'},
                                                QDir::Files | QDir::Hidden);
        EXPECT_TRUE(left.isEmpty()) << qPrintable(left.join(' '));
    }
}

class HostsFileRaceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!test::TestDaemon::canAdmitClients())
            GTEST_SKIP() << test::TestDaemon::cannotAdmitClientsReason;
    }
};

} // namespace

TEST_F(HostsFileRaceTest, ManyWritersAndKilledOnesLeaveAPlainHostsFileWhole)
{
    race(false);
}

TEST_F(HostsFileRaceTest, ManyWritersAndKilledOnesLeaveABindMountedHostsFileWhole)
{
    if (!test::inPrivateMountNamespace())
        return;
    race(true);
}

TEST(HostsFileEditTest, AnInPlaceEditThatDiedIsCompletedByTheNextOne)
{
    if (!test::inPrivateMountNamespace())
        return;
    QTemporaryDir root;
    QTemporaryDir elsewhere;
    QDir().mkpath(root.filePath(QStringLiteral("etc")));
    QDir().mkpath(root.filePath(QStringLiteral("var/lib/zelvix")));
    writeFile(root.filePath(QStringLiteral("etc/hosts")), {});
    writeFile(elsewhere.filePath(QStringLiteral("hosts")), baseline);
    const auto bound = test::ScopedMount::bind(elsewhere.filePath(QStringLiteral("hosts")),
                                               root.filePath(QStringLiteral("etc/hosts")));
    ASSERT_TRUE(bound.isMounted());
    platform::FakeToolRunner runner;
    const HelperHost host(runner, root.path());
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(root.filePath(QStringLiteral("etc/hosts"))).constData(), &st), 0);
    const QByteArray identity = QByteArray::number(quint64(st.st_dev)) + ' ' + QByteArray::number(quint64(st.st_ino)) + '\n';
    const QByteArray intended = HostsFileBlockLines::withBlockLine(baseline, QStringLiteral("a.example"));
    const auto append = [](const QByteArray& contents) {
        return HostsFileBlockLines::withBlockLine(contents, QStringLiteral("b.example"));
    };

    const struct
    {
        const char* name;
        QByteArray journal;
        QByteArray expected;
    } cases[] = {
        // Killed after its journal and half its bytes: finished, then the next edit is made.
        {"died mid-write", identity + intended, append(intended)},
        // A journal of another file (it was replaced meanwhile) is dropped, not written here.
        {"journal of another file", "1 1\n" + intended, append(baseline)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(elsewhere.filePath(QStringLiteral("hosts")), baseline);
        if (c.journal.startsWith(identity)) {
            // What a writer killed in the middle leaves: the start of the new bytes, NULs after.
            QFile file(root.filePath(QStringLiteral("etc/hosts")));
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            file.seek(baseline.size() - 10);
            file.write(QByteArray(40, '\0'));
        }
        writeFile(host.map(HostsFileEdit::journalPath), c.journal);
        EXPECT_TRUE(HostsFileEdit::apply(host, append).success);
        EXPECT_EQ(readFile(elsewhere.filePath(QStringLiteral("hosts"))), c.expected);
        EXPECT_FALSE(QFile::exists(host.map(HostsFileEdit::journalPath)));
    }
}
