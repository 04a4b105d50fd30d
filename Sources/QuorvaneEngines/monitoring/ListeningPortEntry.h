#pragma once

#include <QHashFunctions>
#include <QString>

namespace zelvix {

/// One listening TCP socket, built by `SystemStats::listeningPorts()`. Identified by `id`
/// ("<pid>:<port>:<protocolName>"); equal only when all six fields are.
struct ListeningPortEntry
{
    QString id;
    QString processName;
    qint32 pid = 0;
    int port = 0;
    /// "IPv4" or "IPv6".
    QString protocolName;
    /// "*" for all addresses, else the numeric address.
    QString address;

    friend bool operator==(const ListeningPortEntry&, const ListeningPortEntry&) = default;
};

/// Combines all six fields in declaration order.
inline size_t qHash(const ListeningPortEntry& e, size_t seed = 0)
{
    return qHashMulti(seed, e.id, e.processName, e.pid, e.port, e.protocolName, e.address);
}

} // namespace zelvix
