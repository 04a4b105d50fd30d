// The real client against the real daemon binary, started in test mode.
#include "helperlink/HelperClient.h"
#include "GuardPhrase.h"
#include "HelperRequest.h"
#include "HelperResponse.h"
#include "PacketSocket.h"
#include "preferences/Settings.h"
#include "TestDaemon.h"
#include "texts/Text.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <condition_variable>
#include <csignal>
#include <mutex>
#include <poll.h>
#include <thread>
#include <unistd.h>

using namespace zelvix;

namespace {

/// "ok", or the error's kind and description.
QString outcome(QFuture<void> future)
{
    try {
        future.waitForFinished();
        return QStringLiteral("ok");
    } catch (const HelperClientError& error) {
        const char* kind = error.kind() == HelperClientError::Kind::operationFailed    ? "operationFailed"
                           : error.kind() == HelperClientError::Kind::connectionFailed ? "connectionFailed"
                                                                                       : "notInstalled";
        return QString::fromLatin1(kind) + QStringLiteral(": ") + error.description();
    }
}

QString failed(const QString& text)
{
    return QStringLiteral("operationFailed: ") + text;
}

const QString connectionFailed = QStringLiteral("connectionFailed: Couldn't connect to the helper daemon.");

/// The error a call ended with, or none when it succeeded.
std::optional<HelperClientError> errorOf(QFuture<void> future)
{
    try {
        future.waitForFinished();
        return std::nullopt;
    } catch (const HelperClientError& error) {
        return error;
    }
}

/// A daemon of an earlier release, played by the test on a socket of its own: it takes a
/// request only in the first form (exactly three members, as its decoder did) and closes the
/// connection unanswered on any other; it answers the version "4" and every operation with
/// one refusal in its Polish text alone. Serves `connections` connections, one after the other.
class EarlierDaemon
{
public:
    EarlierDaemon(const QString& socketPath, int connections, QString refusal)
        : m_server(platform::PacketSocket::listenAt(socketPath, 4)), m_refusal(std::move(refusal))
    {
        m_thread = std::thread([this, connections] {
            for (int i = 0; i < connections; ++i) {
                pollfd waiter{m_server.descriptor(), POLLIN, 0};
                if (::poll(&waiter, 1, 20000) <= 0)
                    return;
                serve(m_server.accept());
            }
        });
    }
    ~EarlierDaemon() { finish(); }
    bool isValid() const { return m_server.isValid(); }
    /// Waits until its connections are served (or it gave up waiting for one).
    void finish()
    {
        if (m_thread.joinable())
            m_thread.join();
    }
    /// Every packet received, in order (read after `finish`).
    QByteArrayList received;

private:
    void serve(platform::PacketSocket connection)
    {
        for (;;) {
            const auto packet = connection.receive(65536, std::chrono::seconds(20));
            if (packet.status != platform::PacketSocket::ReceiveStatus::packet)
                return;
            received << packet.data;
            const auto request = HelperRequest::decode(packet.data);
            if (QJsonDocument::fromJson(packet.data).object().size() != 3 || !request)
                return;
            connection.send(request->method == HelperProtocol::Method::helperVersion
                                ? HelperResponse::versionReply(request->id, QStringLiteral("4")).encode()
                                : HelperResponse::outcome(request->id, false, m_refusal).encode());
        }
    }

    platform::PacketSocket m_server;
    QString m_refusal;
    std::thread m_thread;
};

class HelperClientIntegrationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!test::TestDaemon::canAdmitClients())
            GTEST_SKIP() << test::TestDaemon::cannotAdmitClientsReason;
        Settings::shared().setLanguage(AppLanguage::english);
        m_daemon.trustThisTestProgram();
    }
    void TearDown() override
    {
        // Stand-in tools left sleeping by a daemon that was killed.
        QFile marker(m_daemon.hostPath(QStringLiteral("/started")));
        if (marker.open(QIODevice::ReadOnly)) {
            const int pid = marker.readAll().trimmed().toInt();
            if (pid > 1)
                ::kill(pid, SIGKILL);
        }
    }

    HelperClientConfiguration
    configuration(std::chrono::milliseconds timeout = std::chrono::seconds(60)) const
    {
        HelperClientConfiguration c;
        c.socketPath = m_daemon.socketPath();
        c.daemonUids = {0, ::geteuid()};
        c.callTimeout = timeout;
        c.authorizationTimeout = timeout;
        return c;
    }

    // A tool that reports itself started and then hangs.
    void addHangingTool(const QString& path)
    {
        m_daemon.addTool(path, "echo $$ > '" +
                                   QFile::encodeName(m_daemon.hostPath(QStringLiteral("/started"))) +
                                   "'; exec sleep 60");
    }
    bool waitForStart()
    {
        for (int i = 0; i < 1000 && !QFile::exists(m_daemon.hostPath(QStringLiteral("/started"))); ++i)
            QThread::msleep(10);
        return QFile::exists(m_daemon.hostPath(QStringLiteral("/started")));
    }

    test::TestDaemon m_daemon;
};

} // namespace

TEST_F(HelperClientIntegrationTest, PurgeAnswersSuccessTheToolsTextOrItsDefault)
{
    ASSERT_TRUE(m_daemon.start());
    HelperClient client(configuration());
    const QString purge = QStringLiteral("/usr/sbin/purge");

    m_daemon.addTool(purge, "echo purged; exit 0");
    EXPECT_EQ(outcome(client.purgeMemory()), QStringLiteral("ok"));
    m_daemon.addTool(purge, "echo 'purge: unable to purge' >&2; exit 1");
    EXPECT_EQ(outcome(client.purgeMemory()), failed(QStringLiteral("purge: unable to purge\n")));
    m_daemon.addTool(purge, "printf '\\377\\376'; exit 1");
    EXPECT_EQ(outcome(client.purgeMemory()), failed(QStringLiteral("purge failed")));
    EXPECT_EQ(failed(t("errorPurgeFailed"_key)), failed(QStringLiteral("purge failed")));

    // Without a purge tool the daemon drops the page cache itself.
    QFile::remove(m_daemon.hostPath(purge));
    m_daemon.writeFile(QStringLiteral("/proc/sys/vm/drop_caches"), "");
    EXPECT_EQ(outcome(client.purgeMemory()), QStringLiteral("ok"));
    QFile::remove(m_daemon.hostPath(QStringLiteral("/proc/sys/vm/drop_caches")));
    EXPECT_EQ(outcome(client.purgeMemory()),
              failed(QStringLiteral("/proc/sys/vm/drop_caches: No such file or directory")));
    // No connection is kept between calls: an idle application holds none of the daemon's slots.
    EXPECT_FALSE(client.hasConnection());
}

TEST_F(HelperClientIntegrationTest, DnsFlushAnswersSuccessTheToolsTextOrItsDefault)
{
    ASSERT_TRUE(m_daemon.start());
    HelperClient client(configuration());

    // No resolver to flush: the system's one flush says which tool is missing; no macOS
    // tool is asked.
    m_daemon.addTool(QStringLiteral("/usr/bin/killall"), "exit 0");
    EXPECT_EQ(outcome(client.flushDNSCache()), failed(QStringLiteral("The operation failed: /usr/bin/resolvectl")));
    m_daemon.addTool(QStringLiteral("/usr/bin/resolvectl"), "echo 'Failed to flush caches: Access denied' >&2; exit 1");
    EXPECT_EQ(outcome(client.flushDNSCache()), failed(QStringLiteral("Failed to flush caches: Access denied\n")));
    m_daemon.addTool(QStringLiteral("/usr/bin/resolvectl"), "[ \"$1\" = flush-caches ] && exit 0; exit 9");
    EXPECT_EQ(outcome(client.flushDNSCache()), QStringLiteral("ok"));
    m_daemon.addTool(QStringLiteral("/usr/bin/resolvectl"), "printf '\\303'; exit 1");
    EXPECT_EQ(outcome(client.flushDNSCache()), failed(QStringLiteral("DNS flush failed")));
}

TEST_F(HelperClientIntegrationTest, ReindexAnswersSuccessRefusalsTheToolsTextOrItsDefault)
{
    m_daemon.writeFile(QStringLiteral("/proc/self/mountinfo"),
                       "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n"
                       "61 22 8:17 / /media/Backup\\040Disk rw - ext4 /dev/sdb1 rw\n");
    QDir().mkpath(m_daemon.hostPath(QStringLiteral("/media/Backup Disk")));
    QDir().mkpath(m_daemon.hostPath(QStringLiteral("/home/users")));
    ASSERT_TRUE(m_daemon.start());
    HelperClient client(configuration());

    // No Spotlight here: not available on this system, said before any password is asked.
    EXPECT_EQ(outcome(client.reindexVolume(QStringLiteral("/"))),
              failed(QStringLiteral("not available on this system")));
    m_daemon.addTool(
        QStringLiteral("/usr/bin/mdutil"),
        "[ \"$1\" = -E ] && [ \"$2\" = '/media/Backup Disk/' ] && exit 0; echo \"bad: $*\"; exit 1");
    EXPECT_EQ(outcome(client.reindexVolume(QStringLiteral("/media/Backup Disk/"))), QStringLiteral("ok"));
    EXPECT_EQ(outcome(client.reindexVolume(QStringLiteral("/"))), failed(QStringLiteral("bad: -E /\n")));
    m_daemon.addTool(QStringLiteral("/usr/bin/mdutil"), "printf '\\200'; exit 1");
    EXPECT_EQ(outcome(client.reindexVolume(QStringLiteral("/"))), failed(QStringLiteral("mdutil failed")));
    // The daemon answers in its Polish sentences; a screen shows them in its own language.
    EXPECT_EQ(outcome(client.reindexVolume(QStringLiteral("/home/users"))),
              failed(QStringLiteral("Refused: the path is not on the list of mounted volumes.")));
    EXPECT_EQ(outcome(client.reindexVolume(QStringLiteral("/Volumes/Gone"))),
              failed(QStringLiteral("The path is not a mounted volume: /Volumes/Gone")));
    Settings::shared().setLanguage(AppLanguage::polish);
    EXPECT_EQ(outcome(client.reindexVolume(QStringLiteral("/home/users"))),
              failed(QStringLiteral("Odmowa: ścieżka nie znajduje się na liście zamontowanych wolumenów.")));
    EXPECT_EQ(outcome(client.reindexVolume(QStringLiteral("/Volumes/Gone"))),
              failed(QStringLiteral("Ścieżka nie jest zamontowanym wolumenem: /Volumes/Gone")));
    Settings::shared().setLanguage(AppLanguage::english);
}

TEST_F(HelperClientIntegrationTest, OnlyAnotherVersionIsStale)
{
    ASSERT_TRUE(m_daemon.start());
    HelperClient client(configuration());
    EXPECT_FALSE(client.isHelperStale().result());

    // A daemon of another version: the test answers in its place.
    const QString socketPath = m_daemon.hostPath(QStringLiteral("/old.sock"));
    platform::PacketSocket server = platform::PacketSocket::listenAt(socketPath, 4);
    ASSERT_TRUE(server.isValid());
    std::thread oldDaemon([&server] {
        platform::PacketSocket connection = server.accept();
        const auto received = connection.receive(65536, std::chrono::seconds(20));
        const auto request = HelperRequest::decode(received.data);
        if (request)
            connection.send(HelperResponse::versionReply(request->id, QStringLiteral("3")).encode());
    });
    HelperClientConfiguration old = configuration();
    old.socketPath = socketPath;
    HelperClient oldClient(old);
    EXPECT_TRUE(oldClient.isHelperStale().result());
    oldDaemon.join();
}

TEST_F(HelperClientIntegrationTest, AnUnreachableOrForeignDaemonFailsToConnectAndIsNotStale)
{
    HelperClient absent(configuration());
    EXPECT_EQ(outcome(absent.flushDNSCache()), connectionFailed);
    EXPECT_EQ(outcome(absent.purgeMemory()), connectionFailed);
    EXPECT_FALSE(absent.isHelperStale().result());
    EXPECT_FALSE(absent.hasConnection());

    // A socket that does not belong to the daemon's user is not spoken to.
    ASSERT_TRUE(m_daemon.start());
    HelperClientConfiguration foreign = configuration();
    foreign.daemonUids = {::geteuid() + 1};
    HelperClient wary(foreign);
    EXPECT_EQ(outcome(wary.purgeMemory()), connectionFailed);
    EXPECT_FALSE(wary.isHelperStale().result());
}

TEST_F(HelperClientIntegrationTest, ADaemonKilledMidCallFailsTheCallAndTheNextCallReconnects)
{
    addHangingTool(QStringLiteral("/usr/sbin/purge"));
    ASSERT_TRUE(m_daemon.start());
    HelperClient client(configuration());
    EXPECT_FALSE(client.isHelperStale().result());
    EXPECT_FALSE(client.hasConnection());

    QFuture<void> pending = client.purgeMemory();
    ASSERT_TRUE(waitForStart());
    // The call's own connection is open while it waits.
    EXPECT_TRUE(client.hasConnection());
    m_daemon.kill();
    EXPECT_EQ(outcome(pending), connectionFailed);
    EXPECT_FALSE(client.hasConnection());
    EXPECT_EQ(outcome(client.flushDNSCache()), connectionFailed);

    m_daemon.addTool(QStringLiteral("/usr/sbin/purge"), "exit 0");
    ASSERT_TRUE(m_daemon.start());
    EXPECT_EQ(outcome(client.purgeMemory()), QStringLiteral("ok"));
    EXPECT_FALSE(client.hasConnection());
}

TEST_F(HelperClientIntegrationTest, AHungDaemonTimesOutAsALostConnection)
{
    addHangingTool(QStringLiteral("/usr/sbin/purge"));
    ASSERT_TRUE(m_daemon.start());
    HelperClient client(configuration(std::chrono::milliseconds(1500)));
    EXPECT_EQ(outcome(client.purgeMemory()), connectionFailed);
    EXPECT_FALSE(client.hasConnection());
    // The daemon still serves new connections meanwhile.
    EXPECT_FALSE(client.isHelperStale().result());
    EXPECT_FALSE(client.hasConnection());
}

TEST_F(HelperClientIntegrationTest, AChangingCallWaitsForTheSystemsAuthorisationAndSaysSo)
{
    const QString gate = m_daemon.hostPath(QStringLiteral("/gate"));
    // The daemon is slow to answer, as while the system asks the user for a password.
    m_daemon.addTool(QStringLiteral("/usr/sbin/purge"),
                     "while [ ! -e '" + QFile::encodeName(gate) + "' ]; do sleep 0.05; done");
    ASSERT_TRUE(m_daemon.start());
    // No wait at all for the version query: the purge lives on its own, longer, time-out.
    HelperClientConfiguration c = configuration(std::chrono::milliseconds(0));
    c.authorizationTimeout = std::chrono::minutes(5);
    c.authorizationNoticeDelay = std::chrono::milliseconds(0);
    std::mutex mutex;
    std::condition_variable told;
    QList<bool> notices;
    c.authorizationWaitNotice = [&](bool waiting) {
        std::lock_guard lock(mutex);
        notices << waiting;
        told.notify_all();
    };
    HelperClient client(c);

    QFuture<void> pending = client.purgeMemory();
    {
        std::unique_lock lock(mutex);
        ASSERT_TRUE(told.wait_for(lock, std::chrono::seconds(60), [&] { return !notices.isEmpty(); }));
        EXPECT_EQ(notices, QList<bool>{true});
    }
    QFile(gate).open(QIODevice::WriteOnly);
    EXPECT_EQ(outcome(pending), QStringLiteral("ok"));
    EXPECT_EQ(notices, (QList<bool>{true, false}));

    // The version query never says so.
    HelperClient asking(configuration());
    EXPECT_FALSE(asking.isHelperStale().result());
    EXPECT_EQ(notices, (QList<bool>{true, false}));
}

TEST_F(HelperClientIntegrationTest, ARefusalIsToldByItsSentenceAndWordedInTheScreensLanguage)
{
    m_daemon.writeFile(QStringLiteral("/proc/self/mountinfo"), "22 1 8:1 / / rw - ext4 /dev/sda1 rw\n");
    const QString notListed = GuardPhrases::text(GuardPhraseKind::helperNotListed);
    // A tool whose own output reads like one of the daemon's refusals.
    m_daemon.addTool(QStringLiteral("/usr/sbin/purge"), "printf '%s' '" + notListed.toUtf8() + "'; exit 1");
    // An indexer stands in, so that the path's own refusal answers.
    m_daemon.addTool(QStringLiteral("/usr/bin/mdutil"), "exit 0");
    ASSERT_TRUE(m_daemon.start());
    HelperClient client(configuration());

    const auto refused = errorOf(client.reindexVolume(QStringLiteral("/Volumes/Gone")));
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind(), HelperClientError::Kind::operationFailed);
    EXPECT_EQ(refused->sentence(),
              GuardSentence::of(GuardPhraseKind::helperNotMounted, {QStringLiteral("/Volumes/Gone")}));
    // The tool's words stay the tool's: plain text, not read as the daemon's refusal.
    const auto toolSaid = errorOf(client.purgeMemory());
    ASSERT_TRUE(toolSaid);
    EXPECT_EQ(toolSaid->sentence(), GuardSentence::plain(notListed));

    EXPECT_EQ(refused->description(), QStringLiteral("The path is not a mounted volume: /Volumes/Gone"));
    EXPECT_EQ(toolSaid->description(), notListed);
    Settings::shared().setLanguage(AppLanguage::polish);
    // In Polish, byte for byte the text the daemon has always answered.
    EXPECT_EQ(refused->description(),
              QStringLiteral("Ścieżka nie jest zamontowanym wolumenem: /Volumes/Gone"));
    EXPECT_EQ(refused->description(), refused->text());
    EXPECT_EQ(toolSaid->description(), notListed);
    Settings::shared().setLanguage(AppLanguage::english);
}

TEST_F(HelperClientIntegrationTest, ADaemonOfAnEarlierReleaseIsAskedInTheFirstFormAndItsTextReadBackOnce)
{
    const QString notListed = GuardPhrases::text(GuardPhraseKind::helperNotListed);
    // Each call: the announcing version query (closed), then the call in the first form.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString socketPath = folder.filePath(QStringLiteral("earlier.sock"));
    EarlierDaemon earlier(socketPath, 4, notListed);
    ASSERT_TRUE(earlier.isValid());
    HelperClientConfiguration c = configuration();
    c.socketPath = socketPath;
    HelperClient client(c);

    const auto refused = errorOf(client.reindexVolume(QStringLiteral("/home/users")));
    EXPECT_FALSE(client.isHelperStale().result());
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind(), HelperClientError::Kind::operationFailed);
    EXPECT_EQ(refused->sentence(), GuardSentence::of(GuardPhraseKind::helperNotListed));
    EXPECT_EQ(refused->description(),
              QStringLiteral("Refused: the path is not on the list of mounted volumes."));
    Settings::shared().setLanguage(AppLanguage::polish);
    EXPECT_EQ(refused->description(), notListed);
    Settings::shared().setLanguage(AppLanguage::english);

    earlier.finish();
    const QByteArray announcing =
        HelperRequest{1, HelperProtocol::Method::helperVersion, {}, HelperWire::currentRevision}.encode();
    EXPECT_EQ(
        earlier.received,
        (QByteArrayList{
            announcing,
            HelperRequest{1, HelperProtocol::Method::reindexVolume, {QStringLiteral("/home/users")}}.encode(),
            announcing, HelperRequest{1, HelperProtocol::Method::helperVersion, {}}.encode()}));
}
