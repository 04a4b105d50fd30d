/*
 * These tests cover what the network collector derives from interface counters, addresses, gateway
 * settings and listening sockets, plus the ping probe that measures latency. Throughput is the
 * part with memory: the collector keeps an earlier total with its time, so the order of setTotals,
 * clock steps and calls matters in those tests. The rest answers from the current state of the
 * fakes. The probe is tested apart from the collector, with recorded ping output and a fake tool
 * runner that shows which commands would have been started.
 */
#include "monitoring/NetworkCollector.h"
#include "MonitoringFakes.h"
#include "monitoring/PingToolProbe.h"
#include "TestEnvironment.h"
#include "fake/FakeNetworkInterfaceReader.h"
#include "fake/FakeToolRunner.h"

#include <QFile>

#include <gtest/gtest.h>

namespace zelvix {
namespace {

using namespace std::chrono_literals;
using platform::FakeNetworkInterfaceReader;
using platform::InterfaceAddress;

QString captured(const char* name)
{
    QFile file(test::fixturePath(QStringLiteral("Monitoring/tools/") + QLatin1String(name)));
    // A missing fixture is reported here but does not stop the test; the function then returns an
    // empty string.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

platform::ToolResult exited(int code, const QString& output)
{
    platform::ToolResult r;
    r.launched = true;
    r.exitCode = code;
    r.standardOutput = output.toUtf8();
    return r;
}

class NetworkCollectorTest : public ::testing::Test
{
protected:
    // Spreads the totals over two live links and surrounds them with records that must not count:
    // a loopback, an interface that is down, and an address record for eth0. The second link gets
    // the rest after integer halving, so odd totals survive: 10,001 becomes 5,000 + 5,001.
    void setTotals(std::uint64_t rx, std::uint64_t tx)
    {
        InterfaceAddress loopback =
            FakeNetworkInterfaceReader::link(QStringLiteral("lo"), 1'000'000, 1'000'000);
        loopback.isLoopback = true;
        InterfaceAddress down = FakeNetworkInterfaceReader::link(QStringLiteral("wlan0"), 5'000, 5'000);
        down.isUp = false;
        interfaces.next = std::vector<InterfaceAddress>{
            loopback, down, FakeNetworkInterfaceReader::link(QStringLiteral("eth0"), rx / 2, tx / 2),
            FakeNetworkInterfaceReader::ipv4(QStringLiteral("eth0"), QStringLiteral("10.0.0.2")),
            FakeNetworkInterfaceReader::link(QStringLiteral("eth1"), rx - rx / 2, tx - tx / 2)};
    }

    // The collector comes last because it is built from the objects above it, and the tests go on
    // changing them afterwards.
    FakeNetworkInterfaceReader interfaces;
    test::FixedNetworkConfiguration configuration;
    test::FixedSockets sockets;
    test::FixedLatency ping;
    test::ManualClock clock;
    NetworkCollector collector{interfaces, configuration, sockets, ping, clock};
};

TEST_F(NetworkCollectorTest, ThroughputNeedsHalfASecondBetweenSamples)
{
    setTotals(10'000, 4'000);
    EXPECT_FALSE(collector.networkThroughput()) << "the first call only stores";
    clock.advance(300ms);
    // This reading comes too early and must not become the new baseline. The result after one
    // second is (30,000 - 10,000) / 1 s = 20,000; measured from this point it would be 10,000 /
    // 0.7 s, about 14,286.
    setTotals(20'000, 5'000);
    EXPECT_FALSE(collector.networkThroughput()) << "0.3 s later: the first sample is kept";
    clock.advance(700ms);
    setTotals(30'000, 6'000);
    const auto rates = collector.networkThroughput();
    ASSERT_TRUE(rates) << "1 s after the first";
    EXPECT_DOUBLE_EQ(rates->downloadBytesPerSecond, 20'000.0);
    EXPECT_DOUBLE_EQ(rates->uploadBytesPerSecond, 2'000.0);
}

TEST_F(NetworkCollectorTest, ATotalThatWentBackwardsGivesNothingButReplacesTheSample)
{
    setTotals(50'000, 9'000);
    collector.networkThroughput();
    clock.advance(1s);
    // Only the received total drops, as after a counter reset, while the sent total rises; one
    // falling total is enough to withhold both rates.
    setTotals(100, 9'500);
    EXPECT_FALSE(collector.networkThroughput());
    clock.advance(2s);
    // The rates are measured from the low sample: (4,100 - 100) / 2 s = 2,000 and (10,500 - 9,500)
    // / 2 s = 500. Had the old 50,000 been kept, the total would still look like a fall and no
    // rate would come.
    setTotals(4'100, 10'500);
    const auto rates = collector.networkThroughput();
    ASSERT_TRUE(rates);
    EXPECT_DOUBLE_EQ(rates->downloadBytesPerSecond, 2'000.0);
    EXPECT_DOUBLE_EQ(rates->uploadBytesPerSecond, 500.0);

    interfaces.next.reset();
    EXPECT_FALSE(collector.networkThroughput());
}

TEST_F(NetworkCollectorTest, EachRateSampleReadsTheCountersOnceAndNotTheAddressList)
{
    for (int sample = 1; sample <= 3; ++sample) {
        // The received total grows by 10,000 per round and the clock by 3 s, well over the half
        // second needed, so each round after the first gives a rate.
        setTotals(10'000u * unsigned(sample), 1'000u * unsigned(sample));
        const auto rates = collector.networkThroughput();
        EXPECT_EQ(rates.has_value(), sample > 1) << sample;
        if (rates) {
            EXPECT_DOUBLE_EQ(rates->downloadBytesPerSecond, 10'000.0 / 3.0) << sample;
        }
        // One counter read per call, the first included. Reading twice would double the work and
        // could mix totals from two moments.
        EXPECT_EQ(interfaces.counterReads, sample);
        clock.advance(3s);
    }
    EXPECT_EQ(interfaces.addressReads, 0) << "the rates need no addresses";
}

TEST_F(NetworkCollectorTest, TheRoutableAddressWinsOverALinkLocalOneInEitherOrder)
{
    auto ipv4 = FakeNetworkInterfaceReader::ipv4;
    InterfaceAddress loop = ipv4(QStringLiteral("lo"), QStringLiteral("127.0.0.1"));
    loop.isLoopback = true;
    interfaces.next =
        std::vector<InterfaceAddress>{loop, ipv4(QStringLiteral("en5"), QStringLiteral("169.254.3.4"))};
    EXPECT_EQ(collector.currentIPv4Address(), QStringLiteral("169.254.3.4"));
    interfaces.next->push_back(ipv4(QStringLiteral("en0"), QStringLiteral("192.168.1.20")));
    EXPECT_EQ(collector.currentIPv4Address(), QStringLiteral("192.168.1.20"));
    // Reversing the list puts the routable address in front, which shows that the choice rests on
    // the kind of address and not on its position.
    std::reverse(interfaces.next->begin(), interfaces.next->end());
    EXPECT_EQ(collector.currentIPv4Address(), QStringLiteral("192.168.1.20"));
    interfaces.next = std::vector<InterfaceAddress>{loop};
    EXPECT_FALSE(collector.currentIPv4Address());

    configuration.gateway = QStringLiteral("192.168.1.1");
    configuration.servers = {QStringLiteral("1.1.1.1")};
    // With loopback alone there is no local address, yet the gateway and servers are still filled
    // in; the parts do not depend on each other.
    const NetworkInfo info = collector.networkInfo();
    EXPECT_FALSE(info.localIP);
    EXPECT_EQ(info.gateway, QStringLiteral("192.168.1.1"));
    EXPECT_EQ(info.dnsServers, QStringList{QStringLiteral("1.1.1.1")});
}

TEST_F(NetworkCollectorTest, ListeningPortsDropRepeatedIdsAndSortByPortKeepingOrder)
{
    // The id is made of process id, port and address family, without the address. The two node
    // rows thus share 90210:3000:IPv4 and become one, while the sshd rows differ in family and
    // both stay, IPv6 first as given.
    sockets.sockets = std::vector<platform::ListeningSocket>{
        {QStringLiteral("sshd"), 1, 22, QStringLiteral("IPv6"), QStringLiteral("*")},
        {QStringLiteral("sshd"), 1, 22, QStringLiteral("IPv4"), QStringLiteral("*")},
        {QStringLiteral("cupsd"), 412, 631, QStringLiteral("IPv6"), QStringLiteral("[::1]")},
        {QStringLiteral("cupsd"), 412, 631, QStringLiteral("IPv4"), QStringLiteral("*")},
        {QStringLiteral("node"), 90210, 3000, QStringLiteral("IPv4"), QStringLiteral("*")},
        {QStringLiteral("node"), 90210, 3000, QStringLiteral("IPv4"), QStringLiteral("127.0.0.1")},
        {QStringLiteral("server"), 601, 7000, QStringLiteral("IPv4"), QStringLiteral("*")},
    };
    const auto ports = collector.listeningPorts();
    QStringList ids;
    for (const auto& p : ports)
        ids.append(p.id);
    EXPECT_EQ(ids, (QStringList{"1:22:IPv6", "1:22:IPv4", "412:631:IPv6", "412:631:IPv4", "90210:3000:IPv4",
                                "601:7000:IPv4"}));
    EXPECT_EQ(ports[2].address, QStringLiteral("[::1]"));
    EXPECT_EQ(ports[4].address, QStringLiteral("*")) << "the first row of a repeated id stays";

    // An unavailable socket list becomes an empty result, so callers cannot tell it from a machine
    // with no listeners.
    sockets.sockets.reset();
    EXPECT_TRUE(collector.listeningPorts().empty());
}

TEST(PingToolProbeTest, ReadsTheFigureAfterTimeAndRefusesHostsThatLookLikeOptions)
{
    EXPECT_EQ(PingToolProbe::parseLatency(captured("ping-bsd.txt")), 12.345);
    EXPECT_EQ(PingToolProbe::parseLatency(captured("ping-linux.txt")), 11.8);
    // A figure counts only if a number follows the time= mark and the ms unit follows the number;
    // missing either one gives no latency, not 0.
    EXPECT_FALSE(PingToolProbe::parseLatency(QStringLiteral("no answer")));
    EXPECT_FALSE(PingToolProbe::parseLatency(QStringLiteral("time=12.3")));
    EXPECT_FALSE(PingToolProbe::parseLatency(QStringLiteral("time=abc ms")));

    platform::FakeToolRunner runner;
    runner.enqueue(QStringLiteral("/sbin/ping"), exited(0, captured("ping-bsd.txt")));
    runner.enqueue(QStringLiteral("/usr/bin/ping"), exited(0, captured("ping-linux.txt")));
    EXPECT_EQ(PingToolProbe::bsdPing(runner).latency(QStringLiteral("1.1.1.1")), 12.345);
    EXPECT_EQ(PingToolProbe::linuxPing(runner).latency(QStringLiteral("1.1.1.1")), 11.8);
    // A host starting with a dash would be read by ping as an option, and the next one holds
    // characters that have no place in a host name. Both are turned down before a command is
    // built.
    EXPECT_FALSE(PingToolProbe::bsdPing(runner).latency(QStringLiteral("-f")));
    EXPECT_FALSE(PingToolProbe::bsdPing(runner).latency(QStringLiteral("host; rm -rf ~")));
    const auto requests = runner.requests();
    ASSERT_EQ(requests.size(), 2u) << "refused hosts never reach the tool";
    // The two tools spell the one-second limit differently: -t is a timeout for the BSD ping but
    // the time to live on Linux, where -W sets the wait for a reply. The runner's 2.5 s limit is
    // longer, so ping normally gives up by itself first.
    EXPECT_EQ(requests[0].arguments, (QStringList{"-c", "1", "-t", "1", "1.1.1.1"}));
    EXPECT_EQ(requests[0].timeout, 2500ms);
    EXPECT_EQ(requests[1].arguments, (QStringList{"-c", "1", "-W", "1", "1.1.1.1"}));
}

TEST_F(NetworkCollectorTest, PingRunsOnThePool)
{
    ping.answer = 3.5;
    auto future = collector.pingLatency(QStringLiteral("example.org"));
    // The result is delivered through a future, so the test waits for it before comparing.
    future.waitForFinished();
    EXPECT_EQ(future.result(), 3.5);
}

} // namespace
} // namespace zelvix
