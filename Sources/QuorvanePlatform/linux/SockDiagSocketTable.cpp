#include "SockDiagSocketTable.h"

#include "ParallelEach.h"
#include "UniqueFd.h"

#include <QHash>

#include <algorithm>
#include <iterator>
#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <linux/inet_diag.h>
#include <linux/netlink.h>
#include <linux/sock_diag.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace zelvix::platform {

namespace {

/// What the dump says of one socket, before its holders are known.
struct KernelSocket
{
    InternetSocketProtocol protocol;
    bool ipv6;
    std::uint8_t state;
    unsigned char local[16];
    unsigned char remote[16];
    quint16 localPort;
    quint16 remotePort;
    std::uint32_t uid;
};

bool isUnspecified(const unsigned char* bytes, bool ipv6)
{
    return std::all_of(bytes, bytes + (ipv6 ? 16 : 4), [](unsigned char b) { return b == 0; });
}

QString addressText(const unsigned char* bytes, bool ipv6)
{
    if (isUnspecified(bytes, ipv6))
        return QStringLiteral("*");
    char text[INET6_ADDRSTRLEN] = {};
    if (!::inet_ntop(ipv6 ? AF_INET6 : AF_INET, bytes, text, sizeof text))
        return {};
    return ipv6 ? QLatin1Char('[') + QLatin1String(text) + QLatin1Char(']') : QString::fromLatin1(text);
}

/// Appends one family and protocol's sockets by inode; false when the kernel refused.
bool dump(int family, InternetSocketProtocol protocol, QHash<std::uint64_t, KernelSocket>& into)
{
    const UniqueFd link(::socket(AF_NETLINK, SOCK_DGRAM | SOCK_CLOEXEC, NETLINK_SOCK_DIAG));
    if (!link.valid())
        return false;
    struct
    {
        nlmsghdr header;
        inet_diag_req_v2 request;
    } message{};
    message.header.nlmsg_len = sizeof message;
    message.header.nlmsg_type = SOCK_DIAG_BY_FAMILY;
    message.header.nlmsg_flags = NLM_F_REQUEST | NLM_F_DUMP;
    message.request.sdiag_family = std::uint8_t(family);
    message.request.sdiag_protocol = protocol == InternetSocketProtocol::tcp ? IPPROTO_TCP : IPPROTO_UDP;
    message.request.idiag_states = ~0u;
    sockaddr_nl kernel{};
    kernel.nl_family = AF_NETLINK;
    if (::sendto(link.get(), &message, sizeof message, 0, reinterpret_cast<sockaddr*>(&kernel), sizeof kernel) < 0)
        return false;

    alignas(nlmsghdr) char buffer[32768];
    for (;;) {
        const ssize_t received = ::recv(link.get(), buffer, sizeof buffer, 0);
        if (received < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (received == 0)
            return false;
        int left = int(received);
        for (auto* header = reinterpret_cast<nlmsghdr*>(buffer); NLMSG_OK(header, left);
             header = NLMSG_NEXT(header, left)) {
            if (header->nlmsg_type == NLMSG_DONE)
                return true;
            if (header->nlmsg_type == NLMSG_ERROR)
                return false;
            if (header->nlmsg_type != SOCK_DIAG_BY_FAMILY ||
                header->nlmsg_len < NLMSG_LENGTH(sizeof(inet_diag_msg)))
                continue;
            const auto* entry = static_cast<const inet_diag_msg*>(NLMSG_DATA(header));
            if (entry->idiag_inode == 0)
                continue;
            KernelSocket socket{};
            socket.protocol = protocol;
            socket.ipv6 = entry->idiag_family == AF_INET6;
            socket.state = entry->idiag_state;
            std::memcpy(socket.local, entry->id.idiag_src, sizeof socket.local);
            std::memcpy(socket.remote, entry->id.idiag_dst, sizeof socket.remote);
            socket.localPort = ntohs(entry->id.idiag_sport);
            socket.remotePort = ntohs(entry->id.idiag_dport);
            socket.uid = entry->idiag_uid;
            into.insert(entry->idiag_inode, socket);
        }
    }
}

/// A decimal name, or -1.
qint32 pidOf(const char* name)
{
    qint64 value = 0;
    if (*name == '\0')
        return -1;
    for (const char* c = name; *c; ++c) {
        if (*c < '0' || *c > '9' || value > 0x7fffffff / 10)
            return -1;
        value = value * 10 + (*c - '0');
    }
    return value > 0 && value <= 0x7fffffff ? qint32(value) : -1;
}

/// Calls `visit(name)` for each entry of an open folder; the folder is read once, in large
/// slices, since /proc folders are read for every process.
template <typename Visit>
void eachEntry(int folder, Visit visit)
{
    alignas(8) char buffer[16384];
    for (;;) {
        const long bytes = ::syscall(SYS_getdents64, folder, buffer, sizeof buffer);
        if (bytes <= 0)
            return;
        for (long offset = 0; offset < bytes;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer + offset);
            offset += entry->d_reclen;
            if (entry->d_name[0] != '.')
                visit(entry->d_name);
        }
    }
}

QString commandOf(int proc, qint32 pid)
{
    char path[32];
    std::snprintf(path, sizeof path, "%d/comm", pid);
    const UniqueFd file(::openat(proc, path, O_RDONLY | O_CLOEXEC));
    if (!file.valid())
        return {};
    char text[64];
    const ssize_t n = ::read(file.get(), text, sizeof text);
    if (n <= 0)
        return {};
    return QString::fromUtf8(text, n).trimmed();
}

/// The sockets of `table` that process `pid` holds, by inode, each once.
std::vector<InternetSocket> socketsHeldBy(int proc, qint32 pid, const QHash<std::uint64_t, KernelSocket>& table)
{
    std::vector<InternetSocket> rows;
    char path[32];
    std::snprintf(path, sizeof path, "%d/fd", pid);
    const UniqueFd descriptors(::openat(proc, path, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!descriptors.valid())
        return rows;
    std::vector<std::uint64_t> held;
    eachEntry(descriptors.get(), [&](const char* name) {
        char target[64];
        const ssize_t n = ::readlinkat(descriptors.get(), name, target, sizeof target - 1);
        if (n <= 9 || std::memcmp(target, "socket:[", 8) != 0)
            return;
        target[n] = '\0';
        const std::uint64_t inode = std::strtoull(target + 8, nullptr, 10);
        if (table.contains(inode))
            held.push_back(inode);
    });
    if (held.empty())
        return rows;
    std::sort(held.begin(), held.end());
    held.erase(std::unique(held.begin(), held.end()), held.end());
    const QString command = commandOf(proc, pid);
    for (std::uint64_t inode : held) {
        const KernelSocket& s = *table.constFind(inode);
        InternetSocket row;
        row.protocol = s.protocol;
        row.ipv6 = s.ipv6;
        row.state = InternetSocketState(s.state);
        row.localAddress = addressText(s.local, s.ipv6);
        row.localPort = s.localPort;
        if (s.remotePort != 0 || !isUnspecified(s.remote, s.ipv6))
            row.remoteAddress = addressText(s.remote, s.ipv6);
        row.remotePort = s.remotePort;
        row.inode = inode;
        row.uid = s.uid;
        row.pid = pid;
        row.command = command;
        rows.push_back(std::move(row));
    }
    return rows;
}

} // namespace

InternetSocketTable& InternetSocketTable::system()
{
    static SockDiagSocketTable table;
    return table;
}

std::optional<std::vector<InternetSocket>> SockDiagSocketTable::sockets()
{
    QHash<std::uint64_t, KernelSocket> table;
    bool answered = false;
    for (int family : {AF_INET, AF_INET6})
        for (auto protocol : {InternetSocketProtocol::tcp, InternetSocketProtocol::udp})
            answered = dump(family, protocol, table) || answered;
    if (!answered)
        return std::nullopt;

    std::vector<InternetSocket> rows;
    const UniqueFd proc(::open("/proc", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!proc.valid() || table.isEmpty())
        return rows;
    std::vector<qint32> pids;
    eachEntry(proc.get(), [&](const char* name) {
        if (const qint32 pid = pidOf(name); pid > 0)
            pids.push_back(pid);
    });
    std::sort(pids.begin(), pids.end());

    // Each process's descriptors are read on several threads (the links are the dearest part
    // of an audit, one system call each); the rows join in pid order all the same.
    std::vector<std::vector<InternetSocket>> held(pids.size());
    const QHash<std::uint64_t, KernelSocket>& sockets = table;
    ParallelEach::run(
        pids.size(), [&](std::size_t index) { held[index] = socketsHeldBy(proc.get(), pids[index], sockets); },
        {}, ParallelEach::threadsFor(pids.size(), 32));
    for (std::vector<InternetSocket>& ofProcess : held)
        std::move(ofProcess.begin(), ofProcess.end(), std::back_inserter(rows));
    return rows;
}

} // namespace zelvix::platform
