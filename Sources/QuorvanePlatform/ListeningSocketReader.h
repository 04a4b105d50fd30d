#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace zelvix::platform {

/// One listening TCP socket and the process holding it.
struct ListeningSocket
{
    QString command;
    qint32 pid = 0;
    int port = 0;
    /// "IPv4" or "IPv6".
    QString protocolName;
    /// "*" for all addresses, else the numeric address ("127.0.0.1", "[::1]").
    QString address;
};

/// Finds listening TCP sockets. Only processes the caller may inspect are seen. Blocking.
class ListeningSocketReader
{
public:
    virtual ~ListeningSocketReader() = default;
    /// Every visible listener, one row per process and socket; absent when the query
    /// could not run.
    virtual std::optional<std::vector<ListeningSocket>> listeningSockets() = 0;
    /// Whether the process listens on a TCP port; absent when the query could not run.
    virtual std::optional<bool> isListening(qint32 pid) = 0;

    static ListeningSocketReader& system();
};

} // namespace zelvix::platform
