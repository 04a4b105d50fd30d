/*
 * Owns one Unix-domain sequenced-packet socket and moves whole packets through it. `connectTo` and
 * `listenAt` make sockets from a path and `accept` makes them from a listener; each hands its
 * descriptor on by move, so one object at a time closes it. `receive` sorts what arrives into a
 * status, the sender's credentials and the data, and closes descriptors a peer sends along. Calls
 * that a signal interrupts are repeated.
 */
#include "PacketSocket.h"

#include "SystemErrorText.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#ifndef SO_PEERPIDFD
// Stands in when the system headers do not define the option. A kernel that does not know it fails
// the `getsockopt`, and `peerProcessDescriptor` then returns -1.
#define SO_PEERPIDFD 77
#endif

namespace zelvix::platform {
namespace {

void setError(QString* error, int errorNumber)
{
    if (error)
        *error = systemErrorText(errorNumber);
}

// False for an empty path or one that does not fit with its closing zero. On Linux `sun_path` has
// 108 bytes, so 107 encoded bytes fit and 108 do not.
bool fillAddress(const QString& path, sockaddr_un& address, socklen_t& length)
{
    const QByteArray encoded = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (encoded.isEmpty() || size_t(encoded.size()) >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, encoded.constData(), size_t(encoded.size()));
    // The length counts the closing zero, which the `memset` above supplied: "/run/a" gives 2 + 6
    // + 1 = 9.
    length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(encoded.size()) + 1);
    return true;
}

// The kernel has already installed received descriptors in this process, so ignoring them would
// leak them.
void closeReceivedDescriptors(msghdr& message)
{
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level != SOL_SOCKET || c->cmsg_type != SCM_RIGHTS)
            continue;
        // The payload size gives the count: on a 64-bit system two descriptors make a length of
        // 24, less 16 for the header, divided by 4.
        const size_t count = (c->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (size_t i = 0; i < count; ++i) {
            int fd;
            std::memcpy(&fd, CMSG_DATA(c) + i * sizeof(int), sizeof fd);
            ::close(fd);
        }
    }
}

} // namespace

PacketSocket::PacketSocket(int descriptor) : m_descriptor(descriptor) {}

PacketSocket::~PacketSocket()
{
    close();
}

PacketSocket::PacketSocket(PacketSocket&& other) noexcept : m_descriptor(other.release()) {}

PacketSocket& PacketSocket::operator=(PacketSocket&& other) noexcept
{
    // Without this check, assigning a socket to itself would close the descriptor it should keep.
    if (this != &other) {
        close();
        m_descriptor = other.release();
    }
    return *this;
}

// The caller takes over the descriptor and must close it; this object is left without one.
int PacketSocket::release()
{
    const int descriptor = m_descriptor;
    m_descriptor = -1;
    return descriptor;
}

void PacketSocket::close()
{
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    // Forgetting the number keeps a second `close` or the destructor from closing an unrelated
    // file that has since been given the same number.
    m_descriptor = -1;
}

// The descriptor stays open and owned, so a `receive` blocked in another thread wakes up while the
// number cannot yet be reused.
void PacketSocket::shutdown()
{
    if (m_descriptor >= 0)
        ::shutdown(m_descriptor, SHUT_RDWR);
}

PacketSocket PacketSocket::connectTo(const QString& path, QString* error)
{
    sockaddr_un address;
    socklen_t length = 0;
    if (!fillAddress(path, address, length)) {
        setError(error, ENAMETOOLONG);
        return {};
    }
    PacketSocket socket(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    if (!socket.isValid()) {
        setError(error, errno);
        return {};
    }
    int result;
    do
        result = ::connect(socket.descriptor(), reinterpret_cast<sockaddr*>(&address), length);
    while (result < 0 && errno == EINTR);
    if (result < 0) {
        // `errno` is read before the return destroys `socket`, whose closing could change it.
        setError(error, errno);
        return {};
    }
    return socket;
}

PacketSocket PacketSocket::listenAt(const QString& path, int backlog, QString* error)
{
    sockaddr_un address;
    socklen_t length = 0;
    if (!fillAddress(path, address, length)) {
        setError(error, ENAMETOOLONG);
        return {};
    }
    // A socket file left by an earlier listener would make `bind` fail. `lstat` does not follow
    // links, so a symbolic link or an ordinary file at the path is left alone and `bind` reports
    // it.
    struct stat existing;
    if (::lstat(address.sun_path, &existing) == 0 && S_ISSOCK(existing.st_mode))
        ::unlink(address.sun_path);
    PacketSocket socket(::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0));
    // The steps stop at the first failure, so `errno` belongs to that step. Credential passing is
    // on before `listen`, hence before a client can connect.
    if (!socket.isValid() || ::bind(socket.descriptor(), reinterpret_cast<sockaddr*>(&address), length) < 0 ||
        !socket.setReceivesSenderCredentials(true) || ::listen(socket.descriptor(), backlog) < 0) {
        setError(error, errno);
        return {};
    }
    return socket;
}

PacketSocket PacketSocket::accept(QString* error) const
{
    int descriptor;
    do
        descriptor = ::accept4(m_descriptor, nullptr, nullptr, SOCK_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0)
        setError(error, errno);
    return PacketSocket(descriptor);
}

bool PacketSocket::setReceivesSenderCredentials(bool on)
{
    const int value = on ? 1 : 0;
    return ::setsockopt(m_descriptor, SOL_SOCKET, SO_PASSCRED, &value, sizeof value) == 0;
}

// These are the credentials the kernel recorded when the connection was made; `receive` reports
// those attached to each packet.
std::optional<PeerCredentials> PacketSocket::peerCredentials() const
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(m_descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) < 0 ||
        length != sizeof credentials)
        return std::nullopt;
    return PeerCredentials{credentials.pid, credentials.uid, credentials.gid};
}

// The caller owns the returned descriptor and must close it; -1 when the kernel gives none.
int PacketSocket::peerProcessDescriptor() const
{
    int descriptor = -1;
    socklen_t length = sizeof descriptor;
    if (::getsockopt(m_descriptor, SOL_SOCKET, SO_PEERPIDFD, &descriptor, &length) < 0)
        return -1;
    return descriptor;
}

bool PacketSocket::send(const QByteArray& packet, QString* error)
{
    ssize_t sent;
    // `MSG_NOSIGNAL` turns a vanished peer into an `EPIPE` error instead of a signal that would
    // end the process.
    do
        sent = ::send(m_descriptor, packet.constData(), size_t(packet.size()), MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    if (sent < 0) {
        setError(error, errno);
        return false;
    }
    if (sent != packet.size()) {
        setError(error, EMSGSIZE);
        return false;
    }
    return true;
}

PacketSocket::Received PacketSocket::receive(qsizetype maximumSize,
                                             std::optional<std::chrono::milliseconds> timeout)
{
    Received received;
    if (timeout) {
        pollfd waiter{m_descriptor, POLLIN, 0};
        int ready;
        // `poll` takes an int, so a longer time-out is capped at `INT32_MAX` milliseconds.
        do
            ready = ::poll(&waiter, 1, int(std::min<qint64>(timeout->count(), INT32_MAX)));
        while (ready < 0 && errno == EINTR);
        if (ready == 0) {
            received.status = ReceiveStatus::timedOut;
            return received;
        }
        if (ready < 0)
            return received;
    }

    // One byte more than allowed tells an oversize packet apart from one that fits.
    QByteArray buffer(maximumSize + 1, Qt::Uninitialized);
    iovec vector{buffer.data(), size_t(buffer.size())};
    // Room for one set of credentials and 16 descriptors; if more arrives, the kernel sets
    // `MSG_CTRUNC`. The alignment is needed because the headers are read in place.
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(ucred)) + CMSG_SPACE(sizeof(int) * 16)];
    msghdr message{};
    message.msg_iov = &vector;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;

    ssize_t length;
    // Received descriptors are close-on-exec from the start, so a program launched by another
    // thread before they are closed does not inherit them.
    do
        length = ::recvmsg(m_descriptor, &message, MSG_CMSG_CLOEXEC);
    while (length < 0 && errno == EINTR);
    if (length < 0)
        return received;

    // This comes before the status is decided, so descriptors sent with an oversize packet are
    // closed as well.
    closeReceivedDescriptors(message);
    // Only the first well-formed credentials count as the sender. Anything else, including a
    // second set, is flagged for the caller.
    for (cmsghdr* c = CMSG_FIRSTHDR(&message); c; c = CMSG_NXTHDR(&message, c)) {
        if (c->cmsg_level == SOL_SOCKET && c->cmsg_type == SCM_CREDENTIALS &&
            c->cmsg_len == CMSG_LEN(sizeof(ucred)) && !received.sender) {
            ucred credentials;
            std::memcpy(&credentials, CMSG_DATA(c), sizeof credentials);
            received.sender = PeerCredentials{credentials.pid, credentials.uid, credentials.gid};
        } else {
            received.carriedOtherControlData = true;
        }
    }
    if (message.msg_flags & MSG_CTRUNC)
        received.carriedOtherControlData = true;

    // A length of 0 marks the end of the connection; an empty packet reads the same way.
    if (length == 0) {
        received.status = ReceiveStatus::closed;
        return received;
    }
    // With a maximum of 100 the buffer holds 101 bytes: a packet of 100 passes, one of 101 exceeds
    // the maximum, and one of 500 is cut to 101 with `MSG_TRUNC` set.
    if ((message.msg_flags & MSG_TRUNC) || length > maximumSize) {
        received.status = ReceiveStatus::oversize;
        return received;
    }
    buffer.truncate(length);
    received.data = std::move(buffer);
    received.status = ReceiveStatus::packet;
    return received;
}

} // namespace zelvix::platform
