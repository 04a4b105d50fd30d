#include "SignatureEngine.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zelvix;

namespace {

/// A Unix-socket listener on its own thread that answers each connection as told.
class ClamdStandIn
{
public:
    enum class Reply { pong, lowerCasePong, close, silent };

    ClamdStandIn(const QString& path, Reply reply) : m_reply(reply)
    {
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const QByteArray native = QFile::encodeName(path);
        std::memcpy(address.sun_path, native.constData(), size_t(native.size()));
        m_listening = ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                      ::listen(m_fd, 4) == 0;
        m_thread = std::thread([this] { serve(); });
    }

    ~ClamdStandIn()
    {
        m_stop = true;
        m_thread.join();
        ::close(m_fd);
    }

    bool listening() const { return m_listening; }
    int connections() const { return m_connections; }

private:
    void serve()
    {
        while (!m_stop) {
            pollfd waiting{m_fd, POLLIN, 0};
            if (::poll(&waiting, 1, 20) <= 0)
                continue;
            const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0)
                continue;
            ++m_connections;
            answer(client);
            ::close(client);
        }
    }

    void answer(int client)
    {
        char request[8] = {};
        if (m_reply == Reply::close)
            return;
        (void)::recv(client, request, 5, MSG_WAITALL);
        if (m_reply == Reply::silent) {
            // Hold the connection until the prober gives up and closes its end.
            char more;
            while (!m_stop && ::recv(client, &more, 1, 0) > 0) {
            }
            return;
        }
        const char* text = m_reply == Reply::pong ? "PONG\n" : "pong\n";
        if (std::memcmp(request, "PING\n", 5) == 0)
            (void)::send(client, text, std::strlen(text), MSG_NOSIGNAL);
    }

    Reply m_reply;
    int m_fd = -1;
    bool m_listening = false;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_connections{0};
    std::thread m_thread;
};

QString socketPathOfLength(const QTemporaryDir& dir, qsizetype length)
{
    QString path = dir.path() + QStringLiteral("/");
    path += QString(length - path.size(), QLatin1Char('s'));
    return path;
}

} // namespace

TEST(ClamAVProbeTest, TheFirstExistingCandidateIsReported)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString home = root.filePath(QStringLiteral("home/user"));
    const SignatureEngine engine(platform::HostPaths(root.path(), home));
    EXPECT_FALSE(engine.checkClamAVSocketAvailability().has_value());

    auto touch = [](const QString& path) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    };
    // Debian's own daemon socket is no candidate.
    touch(root.filePath(QStringLiteral("var/run/clamav/clamd.ctl")));
    EXPECT_FALSE(engine.checkClamAVSocketAvailability().has_value());

    touch(home + QStringLiteral("/.clamav/clamd.sock"));
    EXPECT_EQ(engine.checkClamAVSocketAvailability(), home + QStringLiteral("/.clamav/clamd.sock"));
    touch(root.filePath(QStringLiteral("usr/local/var/run/clamav/clamd.sock")));
    EXPECT_EQ(engine.checkClamAVSocketAvailability(), QStringLiteral("/usr/local/var/run/clamav/clamd.sock"));
    ASSERT_TRUE(QDir().mkpath(root.filePath(QStringLiteral("var/run/clamav/clamd.sock"))));
    EXPECT_EQ(engine.checkClamAVSocketAvailability(), QStringLiteral("/var/run/clamav/clamd.sock"));
}

TEST(ClamAVProbeTest, OnlyAnUpperCasePongCounts)
{
    QTemporaryDir dir(QStringLiteral("/tmp/zc-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const SignatureEngine engine;
    struct Case
    {
        ClamdStandIn::Reply reply;
        bool expected;
    };
    const Case cases[] = {
        {ClamdStandIn::Reply::pong, true},
        {ClamdStandIn::Reply::lowerCasePong, false},
        {ClamdStandIn::Reply::close, false},
        {ClamdStandIn::Reply::silent, false},
    };
    int index = 0;
    for (const Case& c : cases) {
        const QString path = dir.filePath(QStringLiteral("clamd%1.sock").arg(index++));
        ClamdStandIn daemon(path, c.reply);
        ASSERT_TRUE(daemon.listening());
        QFuture<bool> answer = engine.pingClamAV(path);
        answer.waitForFinished();
        EXPECT_EQ(answer.result(), c.expected) << index;
        EXPECT_EQ(daemon.connections(), 1);
    }
    EXPECT_FALSE(engine.pingClamAVSynchronously(dir.filePath(QStringLiteral("nobody.sock"))));
    EXPECT_FALSE(engine.pingClamAVSynchronously(dir.path()));
}

TEST(ClamAVProbeTest, PathsOfMoreThan103BytesAreNeverTried)
{
    QTemporaryDir dir(QStringLiteral("/tmp/zc-XXXXXX"));
    ASSERT_TRUE(dir.isValid());
    const SignatureEngine engine;

    const QString fits = socketPathOfLength(dir, 103);
    ClamdStandIn reachable(fits, ClamdStandIn::Reply::pong);
    ASSERT_TRUE(reachable.listening());
    EXPECT_TRUE(engine.pingClamAVSynchronously(fits));

    const QString tooLong = socketPathOfLength(dir, 104);
    ClamdStandIn unreachable(tooLong, ClamdStandIn::Reply::pong);
    ASSERT_TRUE(unreachable.listening());
    EXPECT_FALSE(engine.pingClamAVSynchronously(tooLong));
    EXPECT_EQ(unreachable.connections(), 0);
}
