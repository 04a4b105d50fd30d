#pragma once

// The sockets `ss -tunapH` lists, read back into one key a line and holder ("tcp
// 127.0.0.1:41000 127.0.0.1:5000 4711", "udp [::1]:39000 * 4712"; a socket without a peer has
// "*" there), so a socket table of ours can be set beside the tool's, holder for holder.

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>

namespace zelvix::testing {

/// One key of a socket as `ssSocketKeys` writes it.
inline QString ssSocketKey(const QString& protocol, const QString& local, const QString& peer, qint64 pid)
{
    return protocol + QLatin1Char(' ') + local + QLatin1Char(' ') + peer + QLatin1Char(' ') + QString::number(pid);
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

} // namespace zelvix::testing
