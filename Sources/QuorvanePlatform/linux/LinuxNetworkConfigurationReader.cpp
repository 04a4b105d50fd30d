#include "LinuxNetworkConfigurationReader.h"

#include "KernelFiles.h"

#include <limits>

namespace zelvix::platform {

LinuxNetworkConfigurationReader::LinuxNetworkConfigurationReader(HostPaths paths) : m_paths(std::move(paths))
{
}

NetworkConfigurationReader& NetworkConfigurationReader::system()
{
    static LinuxNetworkConfigurationReader reader;
    return reader;
}

std::optional<QString> LinuxNetworkConfigurationReader::defaultGateway()
{
    return defaultRoute().gateway;
}

DefaultRoute LinuxNetworkConfigurationReader::defaultRoute()
{
    const auto table = KernelFiles::read(m_paths.map(QStringLiteral("/proc/net/route")));
    if (!table)
        return {};
    constexpr unsigned routeUp = 0x1, routeGateway = 0x2;
    DefaultRoute best;
    qulonglong bestMetric = std::numeric_limits<qulonglong>::max();
    const QList<QByteArray> lines = table->split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QList<QByteArray> f = lines[i].simplified().split(' ');
        if (f.size() < 8 || f[1] != "00000000" || f[7] != "00000000")
            continue;
        bool okGateway = false, okFlags = false, okMetric = false;
        const quint32 gateway = f[2].toUInt(&okGateway, 16);
        const uint flags = f[3].toUInt(&okFlags, 16);
        const qulonglong metric = f[6].toULongLong(&okMetric);
        if (!okGateway || !okFlags || !okMetric || !(flags & routeUp) || !(flags & routeGateway) ||
            gateway == 0)
            continue;
        if (metric >= bestMetric)
            continue;
        bestMetric = metric;
        // The table prints the address in the kernel's (little-endian) byte order.
        best.gateway = QStringLiteral("%1.%2.%3.%4")
                           .arg(gateway & 0xff)
                           .arg((gateway >> 8) & 0xff)
                           .arg((gateway >> 16) & 0xff)
                           .arg((gateway >> 24) & 0xff);
        best.interfaceName = QString::fromUtf8(f[0]);
    }
    return best;
}

QStringList LinuxNetworkConfigurationReader::nameservers(const QString& logicalPath) const
{
    QStringList servers;
    const auto content = KernelFiles::read(m_paths.map(logicalPath));
    if (!content)
        return servers;
    for (const QByteArray& raw : content->split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (!line.startsWith(QLatin1String("nameserver")))
            continue;
        const QString address =
            line.mid(10).trimmed().section(QLatin1Char(' '), 0, 0).section(QLatin1Char('\t'), 0, 0);
        if (line.size() > 10 && !line.at(10).isSpace())
            continue;
        if (!address.isEmpty() && !servers.contains(address))
            servers.append(address);
    }
    return servers;
}

QStringList LinuxNetworkConfigurationReader::dnsServers()
{
    QStringList servers = nameservers(QStringLiteral("/etc/resolv.conf"));
    if (servers == QStringList{QStringLiteral("127.0.0.53")}) {
        const QStringList upstream = nameservers(QStringLiteral("/run/systemd/resolve/resolv.conf"));
        if (!upstream.isEmpty())
            return upstream;
    }
    return servers;
}

} // namespace zelvix::platform
