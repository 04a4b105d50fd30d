/*
 * Checks the socket table against sockets whose endpoints are known, either opened by the test
 * itself or planted in child processes. OwnSocket opens and binds a real loopback socket and keeps
 * the port the kernel chose, and the tests look for that port in the table's rows. ownRows narrows
 * the table to this process, and find picks one row out of it. Two tests turn the rows into text
 * keys and compare them as sets with the listing of ss, and the last one forks so that two
 * processes hold the same sockets. The sockets must stay open while the table is read, so they
 * live as locals until the end of each test.
 */
#include "linux/SockDiagSocketTable.h"

#include "PlantedProcesses.h"
#include "SsListing.h"
#include "linux/ProcessToolRunner.h"

#include <QFile>
#include <QSet>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <unistd.h>

namespace zelvix::platform {
namespace {

/// A socket of this test process, closed at the end of the test.
struct OwnSocket
{
    // Stays negative when the kernel refuses the socket, and the destructor then has nothing to
    // close.
    int fd = -1;
    quint16 port = 0;
    // SOCK_CLOEXEC keeps a started program such as ss from inheriting the socket and showing up as
    // a second holder. A plain fork still shares it, which the shared socket test relies on.
    explicit OwnSocket(int type, int family = AF_INET) : fd(::socket(family, type | SOCK_CLOEXEC, 0)) {}
    ~OwnSocket()
    {
        if (fd >= 0)
            ::close(fd);
    }
    /// Binds to the loopback address on a port the kernel picks.
    bool bindLoopback(int family = AF_INET)
    {
        // Zeroed storage leaves the port at 0, which is what makes the kernel choose a free one.
        // It is large enough for both address families.
        sockaddr_storage address{};
        socklen_t length = 0;
        if (family == AF_INET6) {
            auto* a = reinterpret_cast<sockaddr_in6*>(&address);
            a->sin6_family = AF_INET6;
            a->sin6_addr = in6addr_loopback;
            length = sizeof *a;
        } else {
            auto* a = reinterpret_cast<sockaddr_in*>(&address);
            a->sin_family = AF_INET;
            a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            length = sizeof *a;
        }
        // The order matters: getsockname runs only after a successful bind and overwrites the same
        // buffer with the address actually given, including the chosen port. It also takes length
        // as its input and output.
        if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
            ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return false;
        // The port is in network byte order here, while the table's rows are compared with it in
        // host order.
        port = ntohs(family == AF_INET6 ? reinterpret_cast<sockaddr_in6*>(&address)->sin6_port
                                        : reinterpret_cast<sockaddr_in*>(&address)->sin_port);
        return true;
    }
    // Connects over IPv4 loopback only. For a stream socket the listener's backlog completes the
    // handshake without an accept; for a datagram socket the call just fixes the peer and sends
    // nothing.
    bool connectTo(quint16 to)
    {
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = htons(to);
        return ::connect(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
};

// Copies out the rows whose holder is this process. A table that can't be read fails the
// expectation but still yields an empty list, so the caller goes on and fails on its missing rows.
std::vector<InternetSocket> ownRows()
{
    SockDiagSocketTable table;
    const auto rows = table.sockets();
    EXPECT_TRUE(rows.has_value());
    std::vector<InternetSocket> own;
    for (const InternetSocket& row : rows.value_or(std::vector<InternetSocket>{}))
        if (row.pid == qint32(::getpid()))
            own.push_back(row);
    return own;
}

// Returns the first row with this protocol and local port, or null. The address is not compared,
// so callers check it themselves. The pointer leads into the given vector and is good only while
// that vector lives unchanged.
const InternetSocket* find(const std::vector<InternetSocket>& rows, InternetSocketProtocol protocol, quint16 port)
{
    for (const InternetSocket& row : rows)
        if (row.protocol == protocol && row.localPort == port)
            return &row;
    return nullptr;
}

TEST(InternetSocketTable, ListsThisProcessSocketsWithTheirEndpointsStatesAndHolder)
{
    OwnSocket listener(SOCK_STREAM);
    ASSERT_TRUE(listener.bindLoopback());
    ASSERT_EQ(::listen(listener.fd, 4), 0);
    OwnSocket client(SOCK_STREAM);
    ASSERT_TRUE(client.bindLoopback());
    // The connection is never accepted. An accepted socket would be a second TCP row of this
    // process with the listener's local port, and find could return it in place of the listening
    // one.
    ASSERT_TRUE(client.connectTo(listener.port));
    OwnSocket datagrams(SOCK_DGRAM);
    ASSERT_TRUE(datagrams.bindLoopback());
    OwnSocket connectedDatagrams(SOCK_DGRAM);
    ASSERT_TRUE(connectedDatagrams.bindLoopback());
    ASSERT_TRUE(connectedDatagrams.connectTo(datagrams.port));
    OwnSocket listener6(SOCK_STREAM, AF_INET6);
    // IPv6 may be turned off on the host, so a failure here skips the IPv6 checks at the end and
    // doesn't fail the test.
    const bool ipv6 = listener6.fd >= 0 && listener6.bindLoopback(AF_INET6) && ::listen(listener6.fd, 1) == 0;

    const std::vector<InternetSocket> rows = ownRows();
    struct Case
    {
        const char* label;
        InternetSocketProtocol protocol;
        quint16 port;
        InternetSocketState state;
        std::optional<QString> remote;
        quint16 remotePort;
    };
    using P = InternetSocketProtocol;
    using S = InternetSocketState;
    // A datagram socket has no handshake, yet it is expected as established once it has a peer and
    // as close before that. A socket without a peer has no remote address at all, not an address
    // of zeros, and remote port 0.
    const Case cases[] = {
        {"listener", P::tcp, listener.port, S::listen, std::nullopt, 0},
        {"connected client", P::tcp, client.port, S::established, QStringLiteral("127.0.0.1"), listener.port},
        {"unconnected datagrams", P::udp, datagrams.port, S::close, std::nullopt, 0},
        {"connected datagrams", P::udp, connectedDatagrams.port, S::established, QStringLiteral("127.0.0.1"),
         datagrams.port},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const InternetSocket* row = find(rows, c.protocol, c.port);
        // Ends the test before the null pointer would be followed below.
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->ipv6);
        EXPECT_EQ(row->state, c.state);
        EXPECT_EQ(row->localAddress, QStringLiteral("127.0.0.1"));
        EXPECT_EQ(row->remoteAddress, c.remote);
        EXPECT_EQ(row->remotePort, c.remotePort);
        EXPECT_EQ(row->uid, ::getuid());
        EXPECT_NE(row->inode, 0u);
        EXPECT_FALSE(row->command.isEmpty());
    }
    if (ipv6) {
        const InternetSocket* row = find(rows, P::tcp, listener6.port);
        ASSERT_NE(row, nullptr);
        EXPECT_TRUE(row->ipv6);
        // IPv6 addresses come in brackets, so that appending a colon and the port stays
        // unambiguous.
        EXPECT_EQ(row->localAddress, QStringLiteral("[::1]"));
    }
}

// The same sockets `ss` lists for this process, read at the same moment: each of ours is one
// of its, with the same protocol, local address and port.
TEST(InternetSocketTable, AgreesWithSsOnThisProcess)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/ss")))
        GTEST_SKIP() << "ss is not installed";
    // These two sockets make sure that there is something to compare, one for each protocol.
    OwnSocket listener(SOCK_STREAM);
    ASSERT_TRUE(listener.bindLoopback());
    ASSERT_EQ(::listen(listener.fd, 4), 0);
    OwnSocket datagrams(SOCK_DGRAM);
    ASSERT_TRUE(datagrams.bindLoopback());

    ToolRequest request;
    request.executable = QStringLiteral("/usr/bin/ss");
    // TCP and UDP, numeric addresses, sockets in every state, with their processes and without a
    // header line.
    request.arguments = {QStringLiteral("-tunapH")};
    const ToolResult listing = ProcessToolRunner().run(request);
    ASSERT_TRUE(listing.launched);
    QSet<QString> theirs;
    // The trailing comma ends the number: for pid 12 the text "pid=12," is not found in a line
    // that says "pid=123,".
    const QByteArray own = "pid=" + QByteArray::number(::getpid()) + ",";
    for (const QByteArray& line : listing.standardOutput.split('\n')) {
        if (!line.contains(own))
            continue;
        const QList<QByteArray> columns = line.simplified().split(' ');
        if (columns.size() >= 5)
            theirs.insert(QString::fromLatin1(columns[0] + ' ' + columns[4]));
    }
    // Built in the same form as the ss keys, protocol, space, address, colon and port, because the
    // sets are compared as plain text.
    QSet<QString> ours;
    for (const InternetSocket& row : ownRows())
        ours.insert((row.protocol == InternetSocketProtocol::tcp ? QStringLiteral("tcp ") : QStringLiteral("udp ")) +
                    row.localAddress + QLatin1Char(':') + QString::number(row.localPort));
    EXPECT_TRUE(ours.contains(QStringLiteral("tcp 127.0.0.1:%1").arg(listener.port)));
    EXPECT_TRUE(ours.contains(QStringLiteral("udp 127.0.0.1:%1").arg(datagrams.port)));
    // Equality works both ways: a row that ss lacks fails as well as one the table missed.
    EXPECT_EQ(ours, theirs);
}

// Every socket of a dozen planted children (listeners, connections both of whose ends one child
// holds, datagram sockets bound and connected, over IPv4 and IPv6) as ss lists it, holder for
// holder, with the same protocol, endpoints and holder.
TEST(InternetSocketTable, AgreesWithSsOnPlantedChildren)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/ss")))
        GTEST_SKIP() << "ss is not installed";
    const testing::PlantedProcesses planted(12, 120, 21u);
    ASSERT_TRUE(planted.complete());
    const QSet<qint64> pids = testing::pidSet(planted.children());
    // The two listings are taken one after the other, so the children's sockets must not change in
    // between.
    const auto theirs = testing::ssSocketsNow(pids);
    ASSERT_TRUE(theirs.has_value());

    const auto rows = SockDiagSocketTable().sockets();
    ASSERT_TRUE(rows.has_value());
    QSet<QString> ours;
    for (const InternetSocket& row : *rows)
        if (pids.contains(row.pid))
            ours.insert(testing::ssSocketKey(row.protocol == InternetSocketProtocol::udp, row.localAddress,
                                             row.localPort, row.remoteAddress, row.remotePort, row.pid));
    // The count is checked on its own because two empty sets would also be equal.
    EXPECT_EQ(ours.size(), 120);
    EXPECT_EQ(ours, *theirs);
}

// A socket held by several processes is listed once for each, and the whole table comes in
// pid order, each process's sockets by inode, however the processes were read.
TEST(InternetSocketTable, ListsASharedSocketForEachHolderInPidAndInodeOrder)
{
    OwnSocket listener(SOCK_STREAM);
    ASSERT_TRUE(listener.bindLoopback());
    ASSERT_EQ(::listen(listener.fd, 4), 0);
    OwnSocket datagrams(SOCK_DGRAM);
    ASSERT_TRUE(datagrams.bindLoopback());
    // ready carries a byte from child to parent, release one from parent to child.
    int ready[2], release[2];
    ASSERT_EQ(::pipe2(ready, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(release, O_CLOEXEC), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child leaves with _exit, so it runs none of the test program's exit handlers and doesn't
    // flush its inherited output buffers a second time.
    if (child == 0) {
        // Holds the inherited sockets until the parent has listed them.
        char byte = 1;
        (void)!::write(ready[1], &byte, 1);
        (void)!::read(release[0], &byte, 1);
        ::_exit(0);
    }
    char byte = 0;
    // Blocks until the child runs. From then on both processes hold the sockets, and the child
    // waits on the release pipe while the table is read.
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    const auto rows = SockDiagSocketTable().sockets();
    (void)!::write(release[1], &byte, 1);
    // The child is reaped and the pipes are closed before the rows are asserted on, since a
    // failing assertion returns at once.
    int status = 0;
    ::waitpid(child, &status, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        ::close(fd);

    ASSERT_TRUE(rows.has_value());
    struct Shared
    {
        const char* label;
        InternetSocketProtocol protocol;
        quint16 port;
    };
    for (const Shared& shared : {Shared{"listener", InternetSocketProtocol::tcp, listener.port},
                                 Shared{"datagrams", InternetSocketProtocol::udp, datagrams.port}}) {
        SCOPED_TRACE(shared.label);
        // The address is compared too, because another process may use the same port number on a
        // different address. A vector, unlike a set, would also show a holder listed twice.
        std::vector<qint32> holders;
        for (const InternetSocket& row : *rows)
            if (row.protocol == shared.protocol && row.localPort == shared.port &&
                row.localAddress == QStringLiteral("127.0.0.1"))
                holders.push_back(row.pid);
        std::sort(holders.begin(), holders.end());
        // Both sides are sorted because the child's pid need not be the larger one: pids wrap
        // around.
        std::vector<qint32> expected{qint32(::getpid()), qint32(child)};
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(holders, expected);
    }
    EXPECT_TRUE(std::is_sorted(rows->begin(), rows->end(), [](const InternetSocket& a, const InternetSocket& b) {
        // Pairs compare by pid first and by inode only within one pid, so (100, 9) comes before
        // (200, 3).
        return std::pair(a.pid, a.inode) < std::pair(b.pid, b.inode);
    }));
}

} // namespace
} // namespace zelvix::platform
