#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace zelvix::platform {

enum class InternetSocketProtocol { tcp, udp };

/// The kernel's TCP state numbers, as the socket table reports them; UDP sockets are
/// `close` until connected, then `established`.
enum class InternetSocketState : std::uint8_t {
    established = 1,
    synSent = 2,
    synReceived = 3,
    finWait1 = 4,
    finWait2 = 5,
    timeWait = 6,
    close = 7,
    closeWait = 8,
    lastAck = 9,
    listen = 10,
    closing = 11,
};

/// One internet socket held by one process. A socket two processes share (after a fork)
/// is listed once for each.
struct InternetSocket
{
    InternetSocketProtocol protocol = InternetSocketProtocol::tcp;
    bool ipv6 = false;
    InternetSocketState state = InternetSocketState::close;
    /// "*" for every address, else numeric: "127.0.0.1", "[::1]".
    QString localAddress;
    quint16 localPort = 0;
    /// Absent while the socket has no peer (a listener, an unconnected UDP socket).
    std::optional<QString> remoteAddress;
    quint16 remotePort = 0;
    std::uint64_t inode = 0;
    std::uint32_t uid = 0;
    qint32 pid = 0;
    /// The holding process's name as the kernel keeps it (`/proc/<pid>/comm`).
    QString command;
};

} // namespace zelvix::platform
