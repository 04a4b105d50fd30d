/*
 * Checks how the network audit turns a hosts file, the configured resolvers and the neighbour
 * table into threats, and when a DNS cache flush counts as done. Most tests plant files under a
 * fixture root and queue command answers in a fake tool runner, so the results don't depend on the
 * machine. The auditor is built in two ways: with tools alone, or with a resolver service and the
 * kernel's own neighbour table. One test serves a fake systemd-resolved on a private bus, and the
 * last one audits the real machine and checks only that its report is consistent.
 */
#include "NetworkIntegrityAuditor.h"
#include "DnsCacheFlush.h"
#include "AuditorFixture.h"
#include "PrivateBus.h"

#include "fake/FakeNameResolverService.h"
#include "fake/FakeToolRunner.h"
#include "linux/Resolve1NameResolverService.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QMutex>
#include <QThread>

#include <gtest/gtest.h>

#include <iostream>

#include <sys/socket.h>

namespace zelvix {
namespace {

using platform::FakeNameResolverService;
using platform::FakeToolRunner;
using test::AuditorFixture;

// Builds the form that depends on commands: the null resolver and the false flag make it ask
// scutil for resolvers and arp for neighbours. The auditor receives the address of the runner, so
// the runner has to outlive it.
NetworkIntegrityAuditor toolAuditor(const AuditorFixture& fixture, FakeToolRunner& tools)
{
    return NetworkIntegrityAuditor({fixture.paths(), &tools, nullptr, false});
}

TEST(NetworkIntegrityAuditor, TheSecurityDomainsAreElevenLowerCaseNames)
{
    // Lower case matters because hosts entries are reported under lower-case names: the upper-case
    // entry in the next test comes back as the plain domain.
    const QSet<QString>& domains = NetworkIntegrityAuditor::criticalSecurityDomains();
    EXPECT_EQ(domains.size(), 11);
    for (const QString& domain : domains)
        EXPECT_EQ(domain, domain.toLower());
}

TEST(NetworkIntegrityAuditor, HostsEntriesForSecurityDomainsAreThreats)
{
    // Two listed domains, neither a subdomain of another listed one.
    const QString domain = QStringLiteral("clamav.net");
    const QString other = QStringLiteral("virustotal.com");
    ASSERT_TRUE(NetworkIntegrityAuditor::criticalSecurityDomains().contains(domain));
    ASSERT_TRUE(NetworkIntegrityAuditor::criticalSecurityDomains().contains(other));
    // Each line covers one parsing rule. A name matches when it equals a listed domain or ends in
    // a dot and that domain, so "cdn.clamav.net" counts and "notclamav.net" does not.
    const QString hosts =
        QStringList{
            "# 127.0.0.1 " + domain,                        // 1: comment
            "",                                             // 2
            "0.0.0.0\t" + domain.toUpper() + "  # blocked", // 3: blocking, upper case
            "   \t ",                                       // 4
            "127.0.0.2",                                    // 5: address only
            "127.0.0.1 not" + domain,                       // 6: same ending without the dot
            "::1 cdn." + domain + " " + other,              // 7: two names
            "127.0.0.9 x." + domain,                        // 8: redirect
            "  # indented comment " + domain,               // 9
            "127.0.0.1 " + domain,                          // 10
        }
            .join('\n');
    AuditorFixture fixture;
    fixture.writeSystem("/etc/hosts", hosts.toUtf8());
    FakeToolRunner tools;
    const QList<NetworkIntegrityThreat> threats = toolAuditor(fixture, tools).auditHostsFile("/etc/hosts");
    QStringList ids;
    for (const auto& threat : threats)
        ids.append(threat.id);
    EXPECT_EQ(ids,
              (QStringList{"hosts_line_2_" + domain, "hosts_line_6_cdn." + domain, "hosts_line_6_" + other,
                           "hosts_line_7_x." + domain, "hosts_line_9_" + domain}));
    ASSERT_EQ(threats.size(), 5);
    EXPECT_EQ(threats[0].title.polish(), "Zablokowana domena bezpieczeństwa w /etc/hosts: " + domain);
    EXPECT_EQ(threats[0].details.polish(),
              "Wpis w pliku /etc/hosts (linia 3) przekierowuje domenę " + domain +
                  " na adres 0.0.0.0. Może to uniemożliwiać weryfikację certyfikatów Apple "
                  "Gatekeeper lub pobieranie baz sygnatur.");
    EXPECT_EQ(threats[1].title.polish(), "Zablokowana domena bezpieczeństwa w /etc/hosts: cdn." + domain);
    EXPECT_EQ(threats[3].title.polish(), "Przekierowana domena bezpieczeństwa: x." + domain + " → 127.0.0.9");
    EXPECT_EQ(threats[3].targetDomainOrIP, "x." + domain);
    EXPECT_TRUE(threats[3].canAutoRemediate);
    EXPECT_EQ(threats[3].severity, ThreatSeverity::critical);
    EXPECT_EQ(threats[3].category, FindingCategory::dnsIntegrityThreat);

    // The byte 0xff can't occur in UTF-8. One such byte makes the whole file yield nothing, even
    // its well-formed first line, and a file that doesn't exist gives the same empty list.
    fixture.writeSystem("/etc/bad", "127.0.0.1 " + domain.toUtf8() + "\n\xff\n");
    EXPECT_TRUE(toolAuditor(fixture, tools).auditHostsFile("/etc/bad").isEmpty());
    EXPECT_TRUE(toolAuditor(fixture, tools).auditHostsFile("/etc/none").isEmpty());
}

TEST(NetworkIntegrityAuditor, ResolversComeFromTheFileAndTheToolOnce)
{
    AuditorFixture fixture;
    fixture.writeSystem("/etc/resolv.conf",
                        "# generated\nnameserver 127.0.0.1\n  nameserver\t::1 \nnameserver\n"
                        "search example.org\nnameserver 127.0.0.5\n");
    FakeToolRunner tools;
    tools.enqueue("/usr/sbin/scutil", {"--dns"},
                  FakeToolRunner::exited(
                      0, "DNS configuration\n\nresolver #1\n  nameserver[0] : 127.0.0.5\n"
                         "  nameserver[1] : 2001:db8::53\n  nameserver[2] :  \n  search domain[0] : x\n"));
    const QStringList servers = toolAuditor(fixture, tools).queryConfiguredDNSServers();
    // The merged list is in text order rather than source order: a colon sorts after the digits,
    // so ::1 comes last.
    EXPECT_EQ(servers, (QStringList{"127.0.0.1", "127.0.0.5", "2001:db8::53", "::1"}));

    const QList<NetworkIntegrityThreat> threats = NetworkIntegrityAuditor::evaluateDNSServers(servers);
    ASSERT_EQ(threats.size(), 2);
    EXPECT_EQ(threats[0].id, QStringLiteral("dns_loopback_proxy"));
    EXPECT_EQ(threats[1].id, QStringLiteral("dns_loopback_proxy"));
    EXPECT_EQ(threats[1].title.polish(), QStringLiteral("Lokalny serwer DNS (Loopback: ::1)"));
    EXPECT_EQ(threats[0].severity, ThreatSeverity::medium);
    EXPECT_FALSE(threats[0].canAutoRemediate);

    FakeNameResolverService resolver;
    resolver.servers = QStringList{"127.0.0.53", "127.0.0.5"};
    EXPECT_EQ(NetworkIntegrityAuditor({fixture.paths(), &tools, &resolver, true}).queryConfiguredDNSServers(),
              (QStringList{"127.0.0.1", "127.0.0.5", "127.0.0.53", "::1"}));
    EXPECT_TRUE(NetworkIntegrityAuditor::evaluateDNSServers({"127.0.0.53", "127.0.0.01"}).isEmpty());
}

TEST(NetworkIntegrityAuditor, OneHardwareAddressOnThreeNeighbourLinesIsSpoofing)
{
    // Synthetic arp -a output in the BSD form.
    const QString twice = "? (127.0.0.2) at aa:bb:cc:dd:ee:01 on en0 ifscope [ethernet]\n"
                          "? (127.0.0.3) at AA:BB:CC:DD:EE:01 on en0 ifscope [ethernet]\n"
                          "? (127.0.0.4) at (incomplete) on en0 ifscope [ethernet]\n"
                          "? (127.0.0.255) at ff:ff:ff:ff:ff:ff on en0 ifscope [ethernet]\n"
                          "? (127.0.0.5) at ff:ff:ff:ff:ff:ff on en0 ifscope [ethernet]\n"
                          "? (127.0.0.6) at ff:ff:ff:ff:ff:ff on en0 ifscope [ethernet]\n";
    // Three lines with one hardware address are the limit. The first text has aa:bb:cc:dd:ee:01
    // twice, in different case, and this line adds the third.
    const QString thrice = twice + "gateway (127.0.0.7) at aa:bb:cc:dd:ee:01 on en0 ifscope [ethernet]\n";
    // Two addresses remain from six lines: the incomplete entry and the three broadcast ones are
    // left out. If broadcast were kept, its three lines would reach the limit by themselves and an
    // ordinary network would look spoofed.
    EXPECT_EQ(NetworkIntegrityAuditor::hardwareAddressesFromArpOutput(twice).size(), 2);
    EXPECT_FALSE(NetworkIntegrityAuditor::hasSpoofedNeighbour(
        NetworkIntegrityAuditor::hardwareAddressesFromArpOutput(twice)));
    EXPECT_TRUE(NetworkIntegrityAuditor::hasSpoofedNeighbour(
        NetworkIntegrityAuditor::hardwareAddressesFromArpOutput(thrice)));

    // The kernel's table: an entry without the complete flag reads as incomplete.
    const QString kernel = "IP address       HW type     Flags       HW address            Mask     Device\n"
                           "127.0.0.2        0x1         0x2         aa:bb:cc:dd:ee:02     *        eth0\n"
                           "127.0.0.3        0x1         0x6         aa:bb:cc:dd:ee:02     *        eth0\n"
                           "127.0.0.4        0x1         0x0         aa:bb:cc:dd:ee:02     *        eth0\n"
                           "127.0.0.5        0x1         0x2         00:00:00:00:00:00     *        eth0\n";
    // The complete flag is the bit 0x2, so 0x6 passes because it contains that bit, and 0x0 does
    // not. Unlike the broadcast address, an all-zero address is kept.
    EXPECT_EQ(NetworkIntegrityAuditor::hardwareAddressesFromKernelTable(kernel),
              (QStringList{"aa:bb:cc:dd:ee:02", "aa:bb:cc:dd:ee:02", "00:00:00:00:00:00"}));

    AuditorFixture fixture;
    FakeToolRunner tools;
    // The answers are used up in order by the three calls below. The first has three equal
    // addresses, the second isn't valid UTF-8, and the third call finds nothing queued; both of
    // the latter mean "no duplicates" rather than an error.
    tools.enqueue("/usr/sbin/arp", {"-a"}, FakeToolRunner::exited(0, thrice.toUtf8()));
    tools.enqueue("/usr/sbin/arp", {"-a"}, FakeToolRunner::exited(0, "\xff"));
    EXPECT_TRUE(toolAuditor(fixture, tools).checkARPDuplicates());
    EXPECT_FALSE(toolAuditor(fixture, tools).checkARPDuplicates());
    EXPECT_FALSE(toolAuditor(fixture, tools).checkARPDuplicates());

    // The table above has two complete entries for aa:bb:cc:dd:ee:02, and the added line makes
    // three. No arp answer is left in the queue, so a true result has to come from this file.
    fixture.writeSystem("/proc/net/arp", (kernel + "127.0.0.9 0x1 0x2 aa:bb:cc:dd:ee:02 * eth0\n").toUtf8());
    FakeNameResolverService resolver;
    EXPECT_TRUE(NetworkIntegrityAuditor({fixture.paths(), &tools, &resolver, true}).checkARPDuplicates());
}

TEST(NetworkIntegrityAuditor, ReportPutsHostsResolverAndNeighbourThreatsInOrder)
{
    AuditorFixture fixture;
    // The localhost line is no threat but still counts as index 0, which gives the clamav.net
    // entry the id hosts_line_1.
    fixture.writeSystem("/etc/hosts", "127.0.0.1 localhost\n127.0.0.1 clamav.net\n");
    fixture.writeSystem("/etc/resolv.conf", "nameserver 127.0.0.1\n");
    fixture.writeSystem("/proc/net/arp", "IP address HW type Flags HW address Mask Device\n"
                                         "127.0.0.2 0x1 0x2 aa:bb:cc:dd:ee:03 * eth0\n"
                                         "127.0.0.3 0x1 0x2 aa:bb:cc:dd:ee:03 * eth0\n"
                                         "127.0.0.4 0x1 0x2 aa:bb:cc:dd:ee:03 * eth0\n");
    FakeToolRunner tools;
    FakeNameResolverService resolver;
    const NetworkIntegrityReport report =
        NetworkIntegrityAuditor({fixture.paths(), &tools, &resolver, true}).auditNetworkIntegrity();
    QStringList ids;
    for (const auto& threat : report.threats)
        ids.append(threat.id);
    EXPECT_EQ(ids, (QStringList{"hosts_line_1_clamav.net", "dns_loopback_proxy", "arp_duplicate_gateway"}));
    EXPECT_FALSE(report.hostsFileClean);
    EXPECT_TRUE(report.isARPSpoofed);
    EXPECT_EQ(report.activeDNSServers, QStringList{"127.0.0.1"});
    // The neighbour threat names no address to act on, so its target is absent rather than an
    // empty string.
    EXPECT_EQ(report.threats.last().targetDomainOrIP, std::nullopt);
    // With the service and the kernel's table available, the whole audit runs no command.
    EXPECT_TRUE(tools.requests().empty());

    // With no planted files and no queued answers, each source fails. The report must then equal a
    // default one, so a failed source adds neither a threat nor a server.
    AuditorFixture empty;
    const NetworkIntegrityReport clean =
        NetworkIntegrityAuditor({empty.paths(), &tools, nullptr, false}).auditNetworkIntegrity();
    EXPECT_EQ(clean, NetworkIntegrityReport{});
}

TEST(NetworkIntegrityAuditor, AFlushIsReportedOnlyWhenOneRan)
{
    AuditorFixture fixture;
    // An absent result means that nothing is queued for the command, so the runner has no answer
    // to give.
    struct Case
    {
        const char* label;
        std::optional<platform::ToolResult> result;
        bool flushed;
    } cases[] = {
        {"no resolver to ask", std::nullopt, false},
        {"the resolver flushed", FakeToolRunner::exited(0), true},
        {"the resolver refused", FakeToolRunner::exited(1, "Access denied"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        FakeToolRunner tools;
        if (c.result)
            tools.enqueue(fixture.paths().map(DnsCacheFlush::resolverTool), {"flush-caches"}, *c.result);
        EXPECT_EQ(toolAuditor(fixture, tools).flushDNSCache(), c.flushed);
        // The command is recorded once in each case, including the failed ones: the auditor tries
        // exactly once and takes success from the exit code.
        EXPECT_EQ(tools.commandLines(),
                  (std::vector<QStringList>{{fixture.paths().map(DnsCacheFlush::resolverTool), "flush-caches"}}));
    }
    // The resolver service reads the resolver list only; the flush is the same routine.
    FakeToolRunner tools;
    FakeNameResolverService resolver;
    const NetworkIntegrityAuditor resolvedAuditor({fixture.paths(), &tools, &resolver, true});
    // Nothing is queued, so the flush fails; the one recorded command shows that having a resolver
    // service didn't replace it.
    EXPECT_FALSE(resolvedAuditor.flushDNSCache());
    EXPECT_EQ(tools.commandLines().size(), 1u);
}

// ---- systemd-resolved on a private bus ----

class FakeResolved : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.resolve1.Manager")
    Q_PROPERTY(QList<zelvix::platform::Resolve1DnsEntry> DNS READ dns)

public:
    // Each entry is an interface index, an address family and the raw address bytes.
    QList<platform::Resolve1DnsEntry> dns() const
    {
        return {
            {0, AF_INET, QByteArray("\x7f\x00\x00\x35", 4)},
            {2, AF_INET6, QByteArray("\x20\x01\x0d\xb8", 4) + QByteArray(11, '\0') + QByteArray("\x01", 1)},
            {3, 99, QByteArray("x")}};
    }
};

TEST(Resolve1NameResolverService, ReadsResolversOverTheBus)
{
    test::PrivateBus bus;
    ASSERT_FALSE(bus.address().isEmpty()) << bus.error().toStdString();
    // Comes before any use of the DNS property, since QtDBus can only marshal a custom type that
    // has been registered.
    platform::Resolve1NameResolverService::registerTypes();
    // Qt keeps bus connections by name for the whole process and returns the existing one for a
    // known name. A fresh number keeps a repeated run from picking up an earlier connection.
    static std::atomic<int> counter{0};
    const QString serviceName = QStringLiteral("resolved-") + QString::number(++counter);
    const QString clientName = QStringLiteral("resolved-client-") + QString::number(counter);
    {
        QDBusConnection client = QDBusConnection::connectToBus(bus.address(), clientName);
        platform::Resolve1NameResolverService absent(client, std::chrono::seconds(2));
        // Nobody owns the service name on the bus yet. That must read as "no answer", which
        // differs from an empty list of resolvers.
        EXPECT_EQ(absent.dnsServers(), std::nullopt);

        // The query below blocks this thread until the reply arrives, so the object that answers
        // needs a thread with its own event loop. Otherwise the call could only time out.
        QThread thread;
        FakeResolved daemon;
        daemon.moveToThread(&thread);
        thread.start();
        QDBusConnection service = QDBusConnection::connectToBus(bus.address(), serviceName);
        ASSERT_TRUE(
            service.registerObject(QStringLiteral("/org/freedesktop/resolve1"), &daemon,
                                   QDBusConnection::ExportAllProperties | QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(service.registerService(QStringLiteral("org.freedesktop.resolve1")));

        platform::Resolve1NameResolverService resolved(client, std::chrono::seconds(5));
        EXPECT_EQ(resolved.dnsServers(), (QStringList{"127.0.0.53", "2001:db8::1"}));

        AuditorFixture fixture;
        FakeToolRunner tools;
        const NetworkIntegrityAuditor auditor({fixture.paths(), &tools, &resolved, true});
        EXPECT_EQ(auditor.queryConfiguredDNSServers(), (QStringList{"127.0.0.53", "2001:db8::1"}));

        // The object leaves the bus before its thread stops, so no call can arrive for a thread
        // that has ended.
        service.unregisterObject(QStringLiteral("/org/freedesktop/resolve1"));
        QDBusConnection::disconnectFromBus(serviceName);
        thread.quit();
        // Destroying a QThread that is still running aborts the program, so the end of the thread
        // is awaited before the block closes.
        thread.wait();
        daemon.moveToThread(QThread::currentThread());
    }
    // Done after the block, when the local connection handle and the services built on it are
    // gone.
    QDBusConnection::disconnectFromBus(clientName);
}

TEST(NetworkIntegrityAuditor, AuditsThisMachine)
{
    // A default auditor works on the real system, so nothing here may expect particular threats or
    // resolvers.
    const NetworkIntegrityReport report = NetworkIntegrityAuditor().auditNetworkIntegrity();
    // Whatever this machine holds, the report agrees with itself.
    EXPECT_EQ(report.hostsFileClean,
              std::none_of(report.threats.cbegin(), report.threats.cend(),
                           [](const auto& t) { return t.id.startsWith(QLatin1String("hosts_line_")); }));
    EXPECT_TRUE(std::is_sorted(report.activeDNSServers.cbegin(), report.activeDNSServers.cend()));
    for (const NetworkIntegrityThreat& threat : report.threats)
        std::cout << "[ threat ] " << threat.id.toStdString() << ": " << threat.title.polish().toStdString() << "\n";
    std::cout << "[ resolvers ] " << report.activeDNSServers.join(", ").toStdString() << "\n";
}

} // namespace
} // namespace zelvix

#include "NetworkIntegrityAuditorTest.moc"
