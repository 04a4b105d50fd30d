#include "SignatureEngine.h"

#include "PathProbe.h"
#include "WorkThreadPool.h"

#include <QFile>
#include <QtConcurrent/QtConcurrentRun>

#include <array>
#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>

// The probe for a local ClamAV daemon: which of the usual socket paths exists, and whether
// a daemon there answers its ping. No file is ever sent to the daemon.

namespace zelvix {
namespace {

class SocketDescriptor
{
public:
    explicit SocketDescriptor(int fd) : m_fd(fd) {}
    ~SocketDescriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    SocketDescriptor(const SocketDescriptor&) = delete;
    SocketDescriptor& operator=(const SocketDescriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

void setTimeouts(int fd, int seconds)
{
    const timeval limit{seconds, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
}

} // namespace

std::optional<QString> SignatureEngine::checkClamAVSocketAvailability() const
{
    const std::array<QString, 4> candidates = {
        QStringLiteral("/var/run/clamav/clamd.sock"),
        QStringLiteral("/opt/homebrew/var/run/clamav/clamd.sock"),
        QStringLiteral("/usr/local/var/run/clamav/clamd.sock"),
        m_hostPaths.home(QStringLiteral(".clamav/clamd.sock")),
    };
    for (const QString& candidate : candidates) {
        if (platform::PathProbe::exists(m_hostPaths.map(candidate)))
            return candidate;
    }
    return std::nullopt;
}

QFuture<bool> SignatureEngine::pingClamAV(const QString& socketPath) const
{
    return QtConcurrent::run(&platform::workThreadPool(),
                             [this, socketPath] { return pingClamAVSynchronously(socketPath); });
}

bool SignatureEngine::pingClamAVSynchronously(const QString& socketPath) const
{
    if (socketPath.toUtf8().size() > kMaxSocketPathBytes)
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray hostPath = QFile::encodeName(m_hostPaths.map(socketPath));
    if (hostPath.size() >= qsizetype(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, hostPath.constData(), size_t(hostPath.size()));

    const SocketDescriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (socket.get() < 0)
        return false;
    // A listener that accepts and never answers must not hold the caller for ever.
    setTimeouts(socket.get(), kClamAVTimeoutSeconds);
    if (::connect(socket.get(), reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0)
        return false;

    static constexpr char ping[] = "PING\n";
    (void)::send(socket.get(), ping, sizeof ping - 1, MSG_NOSIGNAL);

    std::array<char, 16> reply{};
    ssize_t received;
    do {
        received = ::recv(socket.get(), reply.data(), reply.size() - 1, 0);
    } while (received < 0 && errno == EINTR);
    if (received < 1)
        return false;
    return QString::fromUtf8(reply.data()).contains(QLatin1String("PONG"));
}

} // namespace zelvix
