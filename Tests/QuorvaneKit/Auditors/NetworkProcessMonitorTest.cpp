/*
 * Checks how sockets become connection items with an owner, a state, a firewall verdict and
 * reasons for suspicion. The sockets come from the kernel's table or, when that is refused, from
 * lsof output, and both end in the same items. Process paths, signatures and command output are
 * mostly faked, so each rule can be tried by itself. Parsing goes through per-call caches that
 * hold what was learned about a process or path, and the caller supplies them. The last two tests
 * use real sockets, one of this process and some of planted children, and compare the result with
 * what the kernel or ss says.
 */
#include "NetworkProcessMonitor.h"
#include "AuditorFixture.h"

#include "fake/FakeInternetSocketTable.h"
#include "fake/FakeProcessTable.h"
#include "fake/FakeToolRunner.h"
#include "linux/ProcfsProcessTable.h"
#include "PlantedProcesses.h"
#include "SsListing.h"

#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QSet>

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace zelvix {
namespace {

using platform::FakeProcessTable;
using platform::FakeToolRunner;
using test::AuditorFixture;

// Captured lines in the open-files tool's column layout; synthetic, written for these tests.
const QString kHeader =
    QStringLiteral("COMMAND     PID   USER   FD   TYPE             DEVICE SIZE/OFF NODE NAME");

// Fills the nine columns up to the name; the state is an optional tenth. Without a state the
// format leaves a blank at the end, which trimmed() removes.
QString line(const char* command, const char* pid, const char* protocol, const char* name,
             const char* state = "")
{
    return QString::asprintf("%-10s %5s user   12u  IPv4 0x7a1f2c3b4d5e6f70      0t0  %s %s %s", command, pid,
                             protocol, name, state)
        .trimmed();
}

// The fields after "parsed" are compared only if the line is expected to parse; rejected rows just
// fill them with placeholders.
struct LineCase
{
    const char* label;
    QString text;
    bool parsed;
    QString localAddress;
    qint64 localPort;
    std::optional<QString> remoteAddress;
    std::optional<qint64> remotePort;
    NetworkSocketState state;
    NetworkSocketProtocol protocol;
    QString id;
};

TEST(NetworkProcessMonitor, ParsesEndpointsStatesAndProtocolsOfCapturedLines)
{
    using S = NetworkSocketState;
    using P = NetworkSocketProtocol;
    // A line needs nine columns and a process id that fits 32 bits, so 99999999999 is rejected
    // while "+512" reads as 512. An odd endpoint doesn't reject a line: "*:*" gives port 0, and
    // two arrows give an empty address. The id is process, local port and remote port, with 0 for
    // a missing one, as in 400_631_0. For bracketed IPv6 the port follows the last colon.
    const LineCase cases[] = {
        {"header", kHeader, false, {}, 0, {}, {}, S::other, P::tcp, {}},
        {"eight columns", "cupsd 400 root 7u IPv4 0x1 0t0 TCP", false, {}, 0, {}, {}, S::other, P::tcp, {}},
        {"pid not a number",
         line("cupsd", "40a", "TCP", "*:631", "(LISTEN)"),
         false,
         {},
         0,
         {},
         {},
         S::other,
         P::tcp,
         {}},
        {"pid too large",
         line("cupsd", "99999999999", "TCP", "*:631"),
         false,
         {},
         0,
         {},
         {},
         S::other,
         P::tcp,
         {}},
        {"established pair", line("curl", "+512", "TCP", "127.0.0.2:51000->127.0.0.3:443", "(ESTABLISHED)"),
         true, "127.0.0.2", 51000, "127.0.0.3", 443, S::established, P::tcp, "512_51000_443"},
        {"listener",
         line("cupsd", "400", "TCP", "127.0.0.1:631", "(LISTEN)"),
         true,
         "127.0.0.1",
         631,
         {},
         {},
         S::listen,
         P::tcp,
         "400_631_0"},
        {"udp without state",
         line("avahi", "401", "UDP", "*:5353"),
         true,
         "*",
         5353,
         {},
         {},
         S::other,
         P::udp,
         "401_5353_0"},
        {"udp column in lower case",
         line("avahi", "401", "udp6", "*:*"),
         true,
         "*",
         0,
         {},
         {},
         S::other,
         P::udp,
         "401_0_0"},
        {"time wait", line("x", "402", "TCP", "127.0.0.1:1->127.0.0.1:2", "(TIME_WAIT)"), true, "127.0.0.1",
         1, "127.0.0.1", 2, S::timeWait, P::tcp, "402_1_2"},
        {"close wait", line("x", "402", "TCP", "127.0.0.1:1->127.0.0.1:3", "(CLOSE_WAIT)"), true, "127.0.0.1",
         1, "127.0.0.1", 3, S::closeWait, P::tcp, "402_1_3"},
        {"two arrows",
         line("x", "403", "TCP", "a:1->b:2->c:3"),
         true,
         "",
         0,
         {},
         {},
         S::other,
         P::tcp,
         "403_0_0"},
        {"bracketed IPv6", line("x", "404", "TCP", "[2001:db8::1]:443->[2001:db8::2]:51000", "(ESTABLISHED)"),
         true, "[2001:db8::1]", 443, "[2001:db8::2]", 51000, S::established, P::tcp, "404_443_51000"},
        {"no colon",
         line("x", "405", "TCP", "socket"),
         true,
         "socket",
         0,
         {},
         {},
         S::other,
         P::tcp,
         "405_0_0"},
    };
    AuditorFixture fixture;
    FakeToolRunner tools;
    FakeProcessTable table;
    const NetworkProcessMonitor monitor({&tools, fixture.signatures(), &table});
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Fresh for each case, because several rows share a process id and must not see each
        // other's cached answers.
        NetworkProcessMonitor::CallCaches caches;
        const auto item = monitor.parseLsofLine(c.text, caches);
        ASSERT_EQ(item.has_value(), c.parsed);
        // Ends the rejected cases here, since there is no item to look into.
        if (!item)
            continue;
        EXPECT_EQ(item->localAddress, c.localAddress);
        EXPECT_EQ(item->localPort, c.localPort);
        EXPECT_EQ(item->remoteAddress, c.remoteAddress);
        EXPECT_EQ(item->remotePort, c.remotePort);
        EXPECT_EQ(item->state, c.state);
        EXPECT_EQ(item->protocolType, c.protocol);
        EXPECT_EQ(item->id, c.id);
        // None of these lines may look suspicious: the process table knows no paths, and no broken
        // signature was set.
        EXPECT_EQ(item->suspiciousReason(), QString());
    }
}

TEST(NetworkProcessMonitor, SuspicionRulesJoinTheirReasonsInOrder)
{
    AuditorFixture fixture;
    FakeToolRunner tools;
    FakeProcessTable table;
    // Processes 12 and 14 share one program, so the two checks on port 8443 differ only in the
    // socket. Process 13 gets the broken signature.
    table.paths = {
        {10, "/bin/zsh"}, {11, "/tmpfoo/agent"}, {12, "/opt/srv"}, {13, "/opt/broken"}, {14, "/opt/srv"}};
    fixture.setVerdict("/opt/broken", CodeSignStatus::invalidSignature);
    const NetworkProcessMonitor monitor({&tools, fixture.signatures(), &table});
    NetworkProcessMonitor::CallCaches caches;
    // Reads the optional without a check, so each text passed here has to be a line that parses.
    const auto parse = [&](const QString& text) { return *monitor.parseLsofLine(text, caches); };

    // Two rules apply to one socket: the process is a shell, and the remote port is 4444. The
    // reasons are joined by a space, the shell first, and a single reason is already enough for
    // the suspicious verdict.
    const auto shell = parse(line("zsh", "10", "TCP", "127.0.0.2:50000->127.0.0.3:4444", "(ESTABLISHED)"));
    EXPECT_EQ(
        shell.suspiciousReason(),
        QStringLiteral(
            "Wykryto powłokę systemową (zsh) z aktywnym gniazdem sieciowym — charakterystyczny objaw "
            "Reverse Shell. Aktywne połączenie ze znanym podejrzanym portem Command & Control (4444)."));
    EXPECT_TRUE(shell.isSuspicious);
    EXPECT_EQ(shell.verdict, NetworkFirewallVerdict::suspiciousThreat);

    EXPECT_EQ(parse(line("agent", "11", "TCP", "127.0.0.1:80")).suspiciousReason(),
              QStringLiteral(
                  "Proces uruchomiony z katalogu tymczasowego (/tmpfoo/agent) utrzymuje gniazdo sieciowe."));
    EXPECT_EQ(parse(line("srv", "12", "TCP", "*:8443", "(LISTEN)")).suspiciousReason(),
              QStringLiteral("Proces nasłuchuje na podejrzanym porcie (8443)."));
    // The same port and program as the listener above, but on an established connection. This port
    // rule looks at the state, so a local port of 8443 alone raises nothing.
    EXPECT_FALSE(
        parse(line("srv", "14", "TCP", "127.0.0.1:8443->127.0.0.2:40000", "(ESTABLISHED)")).isSuspicious);
    // A broken signature is a reason of its own; neither the path nor port 1 adds another.
    const auto broken = parse(line("broken", "13", "TCP", "127.0.0.1:1"));
    EXPECT_EQ(
        broken.suspiciousReason(),
        QStringLiteral("Proces posiada uszkodzony podpis cyfrowy (naruszenie integralności binarnej)."));
    EXPECT_EQ(broken.codeSignStatus, CodeSignStatus::invalidSignature);
}

TEST(NetworkProcessMonitor, FirewallVerdictRules)
{
    using V = NetworkFirewallVerdict;
    // Sets only the status, so every expected verdict below depends on that field and not on the
    // rest of the report.
    const auto report = [](CodeSignStatus status) {
        CodeSigningReport r;
        r.status = status;
        return r;
    };
    // The rows fix which rule wins. Suspicion beats even a system signature. A known daemon name,
    // in any case, is trusted without a signature only if its program lies under /usr or /System
    // and that path was really looked up. Outside these rules the signature decides, and a
    // developer signature without notarization still gives an alert.
    struct Case
    {
        const char* label;
        const char* name;
        const char* path;
        CodeSignStatus status;
        bool suspicious;
        bool pathKnown;
        V verdict;
    } cases[] = {
        {"suspicious wins", "trustd", "/usr/libexec/trustd", CodeSignStatus::appleSystem, true, true,
         V::suspiciousThreat},
        {"Apple signature", "anything", "/opt/x", CodeSignStatus::appleSystem, false, true, V::trustedSystem},
        {"unsigned daemon in /usr", "SNTP", "/usr/sbin/sntp", CodeSignStatus::unsigned_, false, true,
         V::trustedSystem},
        {"daemon under /System", "timed", "/System/Library/timed", CodeSignStatus::adHoc, false, true,
         V::trustedSystem},
        {"daemon in an application", "sntp", "/Applications/X.app/Contents/MacOS/sntp",
         CodeSignStatus::unsigned_, false, true, V::untrustedAlert},
        {"guessed path never trusted", "trustd", "/usr/bin/trustd", CodeSignStatus::unsigned_, false, false,
         V::untrustedAlert},
        {"unknown name in /usr", "myd", "/usr/sbin/myd", CodeSignStatus::unsigned_, false, true,
         V::untrustedAlert},
        {"App Store", "x", "/opt/x", CodeSignStatus::appStore, false, true, V::trustedDeveloper},
        {"notarized", "x", "/opt/x", CodeSignStatus::developerIDNotarized, false, true, V::trustedDeveloper},
        {"not notarized", "x", "/opt/x", CodeSignStatus::developerIDUnnotarized, false, true,
         V::untrustedAlert},
        {"broken signature", "x", "/opt/x", CodeSignStatus::invalidSignature, false, true, V::untrustedAlert},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(NetworkProcessMonitor::evaluateFirewallVerdict(c.name, c.path, report(c.status),
                                                                 c.suspicious, c.pathKnown),
                  c.verdict);
    }
}

TEST(NetworkProcessMonitor, AFailedPathLookupUnderATrustedDaemonsNameStaysUntrusted)
{
    AuditorFixture fixture;
    FakeToolRunner tools;
    FakeProcessTable table;
    // The process table is left empty, so the lookup for process 77 fails.
    const NetworkProcessMonitor monitor({&tools, fixture.signatures(), &table});
    NetworkProcessMonitor::CallCaches caches;
    const auto item = monitor.parseLsofLine(line("trustd", "77", "TCP", "127.0.0.1:1"), caches);
    ASSERT_TRUE(item);
    // The path is a guess, /usr/bin/ and the command name. It would satisfy the rule for daemons
    // under /usr, so the verdict must also know that it was guessed. Otherwise any process could
    // gain trust by calling itself trustd.
    EXPECT_EQ(item->executablePath, QStringLiteral("/usr/bin/trustd"));
    EXPECT_EQ(item->verdict, NetworkFirewallVerdict::untrustedAlert);
}

TEST(NetworkProcessMonitor, ListsDistinctSocketsSuspiciousFirstAndAsksOncePerProcessAndPath)
{
    AuditorFixture fixture;
    FakeProcessTable table;
    // The kernel adds " (deleted)" to the program link of a process whose file was removed. The
    // mark stays in the path and is shown as it is.
    table.paths = {{1, "/usr/sbin/cupsd"}, {2, "/usr/bin/nc"}, {3, "/opt/Beta"}, {4, "/opt/alpha (deleted)"}};
    // The two cupsd lines differ only in IPv4 and IPv6, which isn't part of the id: both are
    // 1_631_0 and become one item. The header and the blank lines give none.
    const QString listing =
        QStringList{kHeader,
                    line("cupsd", "1", "TCP", "*:631", "(LISTEN)"),
                    line("cupsd", "1", "TCP", "*:631", "(LISTEN)").replace("IPv4", "IPv6"),
                    line("nc", "2", "TCP", "127.0.0.1:9", "(LISTEN)"),
                    line("Beta", "3", "UDP", "*:7"),
                    line("alpha", "4", "UDP", "*:8"),
                    "",
                    "   "}
            .join('\n');
    FakeToolRunner tools;
    tools.enqueue("/usr/sbin/lsof", {"-i", "-n", "-P"}, FakeToolRunner::exited(0, listing.toUtf8()));
    const NetworkProcessMonitor monitor(
        {&tools, fixture.signatures(), &table, "/usr/sbin/lsof", fixture.paths()});
    // Suspicious items come first, and each group is ordered by name: alpha and nc, then Beta and
    // cupsd.
    const QList<NetworkConnectionItem> items = monitor.inspectActiveSockets();
    QStringList names;
    for (const auto& item : items)
        names.append(item.processName);
    // The program of "alpha" is gone from disk: suspicious too, its path with the kernel's mark.
    EXPECT_EQ(names, (QStringList{"alpha", "nc", "Beta", "cupsd"}));
    EXPECT_EQ(items[0].executablePath, QStringLiteral("/opt/alpha (deleted)"));
    // One lookup per process, and one for this process's own program.
    EXPECT_EQ(table.pathLookups, 5);
    // Five socket lines belong to four programs, so cupsd's signature is asked for once although
    // it has two lines.
    EXPECT_EQ(fixture.asked().size(), 4);

    // A tool that can't start, one that prints nothing and one whose output isn't valid UTF-8 all
    // give an empty list. The last text holds a line that would parse, but 0xc3 begins a two-byte
    // character that never ends, so the whole output is refused.
    for (const platform::ToolResult& output :
         {FakeToolRunner::notLaunched("No such file or directory"), FakeToolRunner::exited(0, ""),
          FakeToolRunner::exited(0, "cupsd 1 u 1 IPv4 0 0 TCP *:1 \xc3")}) {
        FakeToolRunner failing;
        failing.enqueue("/usr/sbin/lsof", output);
        EXPECT_TRUE(
            NetworkProcessMonitor({&failing, fixture.signatures(), &table}).inspectActiveSockets().isEmpty());
    }
}

// The kernel's table is read instead of the open-files tool, which is asked only when the
// kernel refuses; a datagram socket shows no state, as in the tool's listing.
TEST(NetworkProcessMonitor, ReadsTheKernelSocketTableAndFallsBackToTheToolWhenItIsRefused)
{
    using platform::InternetSocket;
    using platform::InternetSocketProtocol;
    using platform::InternetSocketState;
    AuditorFixture fixture;
    FakeProcessTable table;
    table.paths = {{1, "/usr/sbin/cupsd"}, {2, "/usr/bin/nc"}, {3, "/usr/sbin/avahi-daemon"}};
    platform::FakeInternetSocketTable sockets;
    // Builds one kernel row. Leaving out the remote address makes it absent, as for a listener,
    // and the remote port is then 0.
    const auto row = [](qint32 pid, const char* command, InternetSocketProtocol protocol, InternetSocketState state,
                        const char* local, quint16 port, std::optional<QString> remote = {}, quint16 remotePort = 0) {
        InternetSocket socket;
        socket.pid = pid;
        socket.command = command;
        socket.protocol = protocol;
        socket.state = state;
        socket.localAddress = local;
        socket.localPort = port;
        socket.remoteAddress = std::move(remote);
        socket.remotePort = remotePort;
        return socket;
    };
    using P = InternetSocketProtocol;
    using S = InternetSocketState;
    // The first two rows are equal and must become one item, which leaves three. The avahi-daemon
    // row is a connected datagram socket: the kernel calls it established, but the item shows no
    // such state.
    sockets.rows = std::vector<InternetSocket>{
        row(1, "cupsd", P::tcp, S::listen, "*", 631),
        row(1, "cupsd", P::tcp, S::listen, "*", 631),
        row(2, "nc", P::tcp, S::established, "127.0.0.1", 40000, QStringLiteral("127.0.0.2"), 4444),
        row(3, "avahi-daemon", P::udp, S::established, "[::1]", 5353, QStringLiteral("[::1]"), 5354),
    };
    FakeToolRunner tools;
    NetworkProcessMonitor::Environment environment{&tools, fixture.signatures(), &table};
    // The environment holds a pointer, so changing the rows later also changes what a monitor
    // built from it will read.
    environment.sockets = &sockets;
    const QList<NetworkConnectionItem> items = NetworkProcessMonitor(environment).inspectActiveSockets();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0].processName, QStringLiteral("nc"));
    EXPECT_TRUE(items[0].isSuspicious);
    EXPECT_EQ(items[0].state, NetworkSocketState::established);
    EXPECT_EQ(items[0].remoteAddress, QStringLiteral("127.0.0.2"));
    EXPECT_EQ(items[0].remotePort, 4444);
    EXPECT_EQ(items[0].id, QStringLiteral("2_40000_4444"));
    // Only nc is suspicious and leads the list; avahi-daemon and cupsd follow by name.
    EXPECT_EQ(items[1].processName, QStringLiteral("avahi-daemon"));
    EXPECT_EQ(items[1].protocolType, NetworkSocketProtocol::udp);
    EXPECT_EQ(items[1].state, NetworkSocketState::other);
    EXPECT_EQ(items[1].localAddress, QStringLiteral("[::1]"));
    EXPECT_EQ(items[2].processName, QStringLiteral("cupsd"));
    EXPECT_EQ(items[2].state, NetworkSocketState::listen);
    EXPECT_EQ(items[2].remoteAddress, std::nullopt);
    EXPECT_EQ(items[2].executablePath, QStringLiteral("/usr/sbin/cupsd"));
    // No command ran: the paths came from the process table and the sockets from the kernel rows.
    EXPECT_TRUE(tools.requests().empty());

    // An absent value stands for a refusal by the kernel. It is not the same as an empty table,
    // which would be a valid answer with no sockets.
    sockets.rows = std::nullopt;
    tools.enqueue("/usr/sbin/lsof", {"-i", "-n", "-P"},
                  FakeToolRunner::exited(0, line("cupsd", "1", "TCP", "*:631", "(LISTEN)").toUtf8()));
    const QList<NetworkConnectionItem> listed = NetworkProcessMonitor(environment).inspectActiveSockets();
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed[0].processName, QStringLiteral("cupsd"));
    // The queued lsof answer was taken, which proves that the fallback asked the tool.
    EXPECT_EQ(tools.pendingCount(), 0);
}

TEST(NetworkProcessMonitor, WithoutAProcessTableAsksTheProcessTool)
{
    AuditorFixture fixture;
    FakeToolRunner tools;
    // ps pads its output, so the path has to be trimmed before use.
    tools.enqueue("/bin/ps", {"-p", "9", "-o", "comm="}, FakeToolRunner::exited(0, "  /opt/App/bin/app \n"));
    // Process 10 has ended, and ps says so with exit code 1. The path then falls back to the guess
    // /usr/bin/gone.
    tools.enqueue("/bin/ps", {"-p", "10", "-o", "comm="}, FakeToolRunner::exited(1, ""));
    const NetworkProcessMonitor monitor({&tools, fixture.signatures(), nullptr});
    NetworkProcessMonitor::CallCaches caches;
    EXPECT_EQ(monitor.parseLsofLine(line("app", "9", "TCP", "*:1"), caches)->executablePath,
              QStringLiteral("/opt/App/bin/app"));
    EXPECT_EQ(monitor.parseLsofLine(line("gone", "10", "TCP", "*:1"), caches)->executablePath,
              QStringLiteral("/usr/bin/gone"));
}

TEST(NetworkProcessMonitor, FindsALoopbackListenerOfThisProcess)
{
    // Close-on-exec keeps the descriptor out of any program the audit starts, so this process
    // stays its only holder.
    const int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // The port in the zeroed address is 0, which lets the kernel choose a free one. Tests running
    // side by side then can't collide, but the number has to be read back with getsockname.
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    socklen_t length = sizeof address;
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    // The port is stored in network byte order and must be converted before it is compared with an
    // item.
    const qint64 port = ntohs(address.sin_port);

    AuditorFixture fixture;
    platform::ProcfsProcessTable table;
    NetworkProcessMonitor::Environment environment = NetworkProcessMonitor::Environment::host();
    // Sockets and processes are the real ones; only the signature check is replaced.
    environment.processes = &table;
    environment.signatureOf = fixture.signatures();
    // The listener has to stay open until the list is made. It is closed before the assertions, so
    // a failed one doesn't leak it.
    const QList<NetworkConnectionItem> items = NetworkProcessMonitor(environment).inspectActiveSockets();
    ::close(listener);

    // Both the process and the port must match, since another process may hold the same port on a
    // different address.
    const auto mine = std::find_if(items.cbegin(), items.cend(), [&](const NetworkConnectionItem& item) {
        return item.pid == qint32(::getpid()) && item.localPort == port;
    });
    ASSERT_NE(mine, items.cend()) << "no listener on port " << port << " among " << items.size()
                                  << " sockets";
    EXPECT_EQ(mine->state, NetworkSocketState::listen);
    EXPECT_EQ(mine->localAddress, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(mine->protocolType, NetworkSocketProtocol::tcp);
    // The owner is this test program, so its path must be what the kernel links as the running
    // executable.
    EXPECT_EQ(mine->executablePath, QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
    EXPECT_EQ(mine->id, QString::number(::getpid()) + "_" + QString::number(port) + "_0");
}

// The audit of a machine with planted children lists each child's sockets as ss does, holder
// for holder, and judges every socket of one child alike (its program, verdict and signature).
TEST(NetworkProcessMonitor, ListsWhatSsListsForPlantedChildren)
{
    if (!QFile::exists(QStringLiteral("/usr/bin/ss")))
        GTEST_SKIP() << "ss is not installed";
    // Kept until the end of the test, because both listings below read the children while they are
    // alive.
    const testing::PlantedProcesses planted(10, 90, 5u);
    ASSERT_TRUE(planted.complete());
    const QSet<qint64> pids = testing::pidSet(planted.children());

    AuditorFixture fixture;
    NetworkProcessMonitor::Environment environment = NetworkProcessMonitor::Environment::host();
    environment.signatureOf = fixture.signatures();
    // The two listings are taken one after the other, not at one moment. Only the planted children
    // are compared, so sockets that other programs open or close in between don't matter.
    const QList<NetworkConnectionItem> items = NetworkProcessMonitor(environment).inspectActiveSockets();
    const auto theirs = testing::ssSocketsNow(pids);
    ASSERT_TRUE(theirs.has_value());

    // A set of keys, so that the order of the two listings has no effect. The key includes the
    // process id, which keeps apart two processes that hold the same socket.
    QSet<QString> ours;
    QHash<qint32, const NetworkConnectionItem*> firstOf;
    for (const NetworkConnectionItem& item : items) {
        if (!pids.contains(item.pid))
            continue;
        // An absent remote port becomes 0, so sockets without a peer get a key as well.
        ours.insert(testing::ssSocketKey(item.protocolType == NetworkSocketProtocol::udp, item.localAddress,
                                         item.localPort, item.remoteAddress, item.remotePort.value_or(0), item.pid));
        // Looking up a new process id inserts a null pointer, and assigning through this reference
        // stores the first item in the hash. The pointers stay valid because the list is constant
        // and outlives the hash.
        const NetworkConnectionItem*& first = firstOf[item.pid];
        if (!first) {
            first = &item;
            continue;
        }
        // These values depend on the program alone, so each later socket of a child must agree
        // with its first one.
        EXPECT_EQ(item.executablePath, first->executablePath);
        EXPECT_EQ(item.codeSignStatus, first->codeSignStatus);
        EXPECT_EQ(item.verdict, first->verdict);
        EXPECT_EQ(item.isSuspicious, first->isSuspicious);
    }
    // The count is checked apart from the comparison, since two equally short lists would still be
    // equal.
    EXPECT_EQ(ours.size(), 90);
    EXPECT_EQ(ours, *theirs);
    EXPECT_FALSE(firstOf.isEmpty());
    // The children run this same test program, so their path is the one the kernel links for this
    // process.
    for (const NetworkConnectionItem* first : firstOf)
        EXPECT_EQ(first->executablePath, QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget());
}

} // namespace
} // namespace zelvix
