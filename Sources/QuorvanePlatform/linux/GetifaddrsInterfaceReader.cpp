#include "GetifaddrsInterfaceReader.h"

#include "KernelFiles.h"
#include "ProcNetDevText.h"

#include <ifaddrs.h>
#include <linux/if_link.h>
#include <net/if.h>
#include <netdb.h>
#include <netpacket/packet.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

namespace zelvix::platform {

GetifaddrsInterfaceReader::GetifaddrsInterfaceReader(HostPaths paths) : m_paths(std::move(paths)) {}

GetifaddrsInterfaceReader::~GetifaddrsInterfaceReader()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

NetworkInterfaceReader& NetworkInterfaceReader::system()
{
    static GetifaddrsInterfaceReader reader;
    return reader;
}

std::optional<std::vector<InterfaceAddress>> GetifaddrsInterfaceReader::addresses()
{
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return std::nullopt;
    std::vector<InterfaceAddress> result;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        if (!it->ifa_addr || !it->ifa_name)
            continue;
        InterfaceAddress entry;
        entry.interfaceName = QString::fromUtf8(it->ifa_name);
        entry.isUp = (it->ifa_flags & IFF_UP) != 0;
        entry.isLoopback = (it->ifa_flags & IFF_LOOPBACK) != 0;
        entry.isRunning = (it->ifa_flags & IFF_RUNNING) != 0;
        const int family = it->ifa_addr->sa_family;
        if (family == AF_INET || family == AF_INET6) {
            entry.family =
                family == AF_INET ? InterfaceAddress::Family::ipv4 : InterfaceAddress::Family::ipv6;
            char host[1025] = {};
            const socklen_t length = family == AF_INET ? sizeof(sockaddr_in) : sizeof(sockaddr_in6);
            if (::getnameinfo(it->ifa_addr, length, host, sizeof host, nullptr, 0, NI_NUMERICHOST) != 0)
                continue;
            entry.numericHost = QString::fromUtf8(host);
        } else if (family == AF_PACKET) {
            entry.family = InterfaceAddress::Family::link;
            const QString stats =
                m_paths.map(QStringLiteral("/sys/class/net/%1/statistics/").arg(entry.interfaceName));
            auto rx = KernelFiles::readInteger(stats + QStringLiteral("rx_bytes"));
            auto tx = KernelFiles::readInteger(stats + QStringLiteral("tx_bytes"));
            if (rx && tx && *rx >= 0 && *tx >= 0) {
                entry.receivedBytes = std::uint64_t(*rx);
                entry.sentBytes = std::uint64_t(*tx);
            } else if (it->ifa_data) {
                const auto* link = static_cast<const rtnl_link_stats*>(it->ifa_data);
                entry.receivedBytes = link->rx_bytes;
                entry.sentBytes = link->tx_bytes;
            }
        }
        result.push_back(std::move(entry));
    }
    ::freeifaddrs(list);
    return result;
}

std::optional<std::vector<LinkByteCounters>> GetifaddrsInterfaceReader::linkCounters()
{
    const auto text = KernelFiles::read(m_paths.map(QStringLiteral("/proc/net/dev")));
    if (!text)
        return NetworkInterfaceReader::linkCounters();
    std::vector<LinkByteCounters> counters = parseProcNetDev(*text);
    std::lock_guard lock(m_socketLock);
    if (m_socket < 0)
        m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return NetworkInterfaceReader::linkCounters();
    std::vector<LinkByteCounters> result;
    result.reserve(counters.size());
    for (LinkByteCounters& entry : counters) {
        ifreq request = {};
        const QByteArray name = entry.interfaceName.toUtf8();
        if (name.size() >= IFNAMSIZ)
            continue;
        std::memcpy(request.ifr_name, name.constData(), std::size_t(name.size()));
        // An interface removed since the file was read is left out, as the address list
        // taken a moment later would leave it out.
        if (::ioctl(m_socket, SIOCGIFFLAGS, &request) != 0)
            continue;
        entry.isUp = (request.ifr_flags & IFF_UP) != 0;
        entry.isLoopback = (request.ifr_flags & IFF_LOOPBACK) != 0;
        result.push_back(std::move(entry));
    }
    return result;
}

} // namespace zelvix::platform
