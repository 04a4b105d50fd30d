#pragma once

// The sockets `ss -tunapH` lists, read back into one key a line and holder ("tcp
// 127.0.0.1:41000 127.0.0.1:5000 4711", "udp [::1]:39000 * 4712"; a socket without a peer has
// "*" there), so a socket table of ours can be set beside the tool's, holder for holder.

#include "linux/ProcessToolRunner.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

#include <sys/types.h>

namespace zelvix::testing {

/// One key of a socket as `ssSocketKeys` writes it.
inline QString ssSocketKey(const QString& protocol, const QString& local, const QString& peer, qint64 pid)
{
    return protocol + QLatin1Char(' ') + local + QLatin1Char(' ') + peer + QLatin1Char(' ') + QString::number(pid);
}

/// The key of a socket of ours: its endpoints as ss writes them, "*" for no peer.
inline QString ssSocketKey(bool udp, const QString& localAddress, qint64 localPort,
                           const std::optional<QString>& remoteAddress, qint64 remotePort, qint64 pid)
{
    return ssSocketKey(udp ? QStringLiteral("udp") : QStringLiteral("tcp"),
                       localAddress + QLatin1Char(':') + QString::number(localPort),
                       remoteAddress ? *remoteAddress + QLatin1Char(':') + QString::number(remotePort)
                                     : QStringLiteral("*"),
                       pid);
}

/// The keys of every socket held by one of `pids` in the tool's output (all holders when
/// `pids` is empty). The peer column's "*:*", "0.0.0.0:*" and "[::]:*" become "*".
inline QSet<QString> ssSocketKeys(const QByteArray& output, const QSet<qint64>& pids = {})
{
    QSet<QString> keys;
    for (const QByteArray& line : output.split('\n')) {
        const QList<QByteArray> columns = line.simplified().split(' ');
        if (columns.size() < 7)
            continue;
        const QString protocol = QString::fromLatin1(columns[0]);
        const QString local = QString::fromLatin1(columns[4]);
        const QString peer = columns[5].endsWith(":*") ? QStringLiteral("*") : QString::fromLatin1(columns[5]);
        // users:(("name",pid=12,fd=3),("name",pid=13,fd=3))
        const QByteArray holders = columns.mid(6).join(' ');
        for (qsizetype at = holders.indexOf("pid="); at >= 0; at = holders.indexOf("pid=", at + 4)) {
            qsizetype end = at + 4;
            while (end < holders.size() && holders[end] >= '0' && holders[end] <= '9')
                ++end;
            const qint64 pid = holders.mid(at + 4, end - at - 4).toLongLong();
            if (pids.isEmpty() || pids.contains(pid))
                keys.insert(ssSocketKey(protocol, local, peer, pid));
        }
    }
    return keys;
}

/// The pids of `children`, as the keys name them.
inline QSet<qint64> pidSet(const std::vector<pid_t>& children)
{
    QSet<qint64> pids;
    for (pid_t pid : children)
        pids.insert(pid);
    return pids;
}

/// The keys of the sockets of `pids` that `ss -tunapH` lists now; absent when ss cannot run.
inline std::optional<QSet<QString>> ssSocketsNow(const QSet<qint64>& pids)
{
    platform::ToolRequest request;
    request.executable = QStringLiteral("/usr/bin/ss");
    request.arguments = {QStringLiteral("-tunapH")};
    const platform::ToolResult listing = platform::ProcessToolRunner().run(request);
    if (!listing.launched)
        return std::nullopt;
    return ssSocketKeys(listing.standardOutput, pids);
}

} // namespace zelvix::testing
