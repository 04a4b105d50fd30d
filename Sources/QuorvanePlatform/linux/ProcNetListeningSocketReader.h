#pragma once

#include "HostPaths.h"
#include "ListeningSocketReader.h"

#include <QHash>

namespace zelvix::platform {

/// Listeners from the kernel's socket tables, /proc/net/tcp and /proc/net/tcp6 (state
/// 0A), matched to processes through the socket inodes of /proc/<pid>/fd.
class ProcNetListeningSocketReader final : public ListeningSocketReader
{
public:
    explicit ProcNetListeningSocketReader(HostPaths paths = HostPaths());
    std::optional<std::vector<ListeningSocket>> listeningSockets() override;
    std::optional<bool> isListening(qint32 pid) override;

    /// A listening socket of the tables, before its owner is known.
    struct TableEntry
    {
        int port = 0;
        QString protocolName;
        QString address;
    };
    /// Listening entries of one table's text, keyed by socket inode.
    static QHash<quint64, TableEntry> parseTable(const QByteArray& content, bool ipv6);

private:
    std::optional<QHash<quint64, TableEntry>> listeners() const;
    std::vector<quint64> socketInodes(qint32 pid) const;

    HostPaths m_paths;
};

} // namespace zelvix::platform
