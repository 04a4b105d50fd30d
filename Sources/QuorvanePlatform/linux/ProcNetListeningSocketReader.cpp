#include "ProcNetListeningSocketReader.h"

#include "KernelFiles.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <arpa/inet.h>
#include <cstring>
#include <dirent.h>
#include <unistd.h>

namespace zelvix::platform {

namespace {

constexpr char listenState[] = "0A";

QString addressText(const QByteArray& hex, bool ipv6)
{
    // The kernel prints each 32-bit word of the address in host byte order.
    unsigned char bytes[16] = {};
    const int words = ipv6 ? 4 : 1;
    if (hex.size() != words * 8)
        return {};
    for (int w = 0; w < words; ++w) {
        bool ok = false;
        const quint32 word = hex.mid(w * 8, 8).toUInt(&ok, 16);
        if (!ok)
            return {};
        std::memcpy(bytes + w * 4, &word, 4);
    }
    const bool any = std::all_of(bytes, bytes + words * 4, [](unsigned char b) { return b == 0; });
    if (any)
        return QStringLiteral("*");
    char text[INET6_ADDRSTRLEN] = {};
    if (!::inet_ntop(ipv6 ? AF_INET6 : AF_INET, bytes, text, sizeof text))
        return {};
    return ipv6 ? QLatin1Char('[') + QString::fromLatin1(text) + QLatin1Char(']') : QString::fromLatin1(text);
}

} // namespace

ProcNetListeningSocketReader::ProcNetListeningSocketReader(HostPaths paths) : m_paths(std::move(paths)) {}

ListeningSocketReader& ListeningSocketReader::system()
{
    static ProcNetListeningSocketReader reader;
    return reader;
}

QHash<quint64, ProcNetListeningSocketReader::TableEntry>
ProcNetListeningSocketReader::parseTable(const QByteArray& content, bool ipv6)
{
    QHash<quint64, TableEntry> entries;
    const QList<QByteArray> lines = content.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].simplified().split(' ');
        if (f.size() < 10 || f[3] != listenState)
            continue;
        const qsizetype colon = f[1].lastIndexOf(':');
        if (colon < 0)
            continue;
        bool okPort = false, okInode = false;
        const int port = int(f[1].mid(colon + 1).toUInt(&okPort, 16));
        const quint64 inode = f[9].toULongLong(&okInode);
        const QString address = addressText(f[1].left(colon), ipv6);
        if (!okPort || !okInode || inode == 0 || address.isEmpty())
            continue;
        entries.insert(inode,
                       TableEntry{port, ipv6 ? QStringLiteral("IPv6") : QStringLiteral("IPv4"), address});
    }
    return entries;
}

std::optional<QHash<quint64, ProcNetListeningSocketReader::TableEntry>>
ProcNetListeningSocketReader::listeners() const
{
    const auto v4 = KernelFiles::read(m_paths.map(QStringLiteral("/proc/net/tcp")));
    const auto v6 = KernelFiles::read(m_paths.map(QStringLiteral("/proc/net/tcp6")));
    if (!v4 && !v6)
        return std::nullopt;
    QHash<quint64, TableEntry> all;
    if (v4)
        all.insert(parseTable(*v4, false));
    if (v6)
        all.insert(parseTable(*v6, true));
    return all;
}

std::vector<quint64> ProcNetListeningSocketReader::socketInodes(qint32 pid) const
{
    std::vector<quint64> inodes;
    const QByteArray folder = QFile::encodeName(m_paths.map(QStringLiteral("/proc/%1/fd").arg(pid)));
    DIR* dir = ::opendir(folder.constData());
    if (!dir)
        return inodes;
    while (dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        char target[64] = {};
        const QByteArray link = folder + '/' + entry->d_name;
        const ssize_t n = ::readlink(link.constData(), target, sizeof target - 1);
        if (n > 8 && std::strncmp(target, "socket:[", 8) == 0)
            inodes.push_back(std::strtoull(target + 8, nullptr, 10));
    }
    ::closedir(dir);
    return inodes;
}

std::optional<std::vector<ListeningSocket>> ProcNetListeningSocketReader::listeningSockets()
{
    const auto table = listeners();
    if (!table)
        return std::nullopt;
    std::vector<ListeningSocket> rows;
    if (table->isEmpty())
        return rows;
    QDir proc(m_paths.map(QStringLiteral("/proc")));
    std::vector<qint32> pids;
    for (const QString& name : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool numeric = false;
        const int pid = name.toInt(&numeric);
        if (numeric && pid > 0)
            pids.push_back(pid);
    }
    std::sort(pids.begin(), pids.end());
    for (qint32 pid : pids) {
        const std::vector<quint64> inodes = socketInodes(pid);
        QString command;
        for (quint64 inode : inodes) {
            const auto it = table->constFind(inode);
            if (it == table->constEnd())
                continue;
            if (command.isNull())
                command = KernelFiles::readLine(proc.filePath(QStringLiteral("%1/comm").arg(pid)))
                              .value_or(QString());
            rows.push_back(ListeningSocket{command, pid, it->port, it->protocolName, it->address});
        }
    }
    return rows;
}

std::optional<bool> ProcNetListeningSocketReader::isListening(qint32 pid)
{
    const auto table = listeners();
    if (!table)
        return std::nullopt;
    for (quint64 inode : socketInodes(pid))
        if (table->contains(inode))
            return true;
    return false;
}

} // namespace zelvix::platform
