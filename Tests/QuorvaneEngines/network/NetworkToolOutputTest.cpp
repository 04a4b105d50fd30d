/*
 * Checks the parsers that turn the text of network tools and system files into values: ping
 * averages, numbers, the default route, name servers and Wi-Fi details. The input is either a
 * captured file or a short literal, so no network tool is run. Text that cannot be read has to
 * come back as an absent value, not as zero, and several tables exist mainly to hold that line.
 * The last test reads the kernel's route table from a folder that acts as the system root.
 */
#include "network/NetworkToolOutput.h"
#include "macos/MacNetworkDoctorSources.h"
#include "TestEnvironment.h"
#include "linux/LinuxNetworkConfigurationReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zelvix;

namespace {

QString captured(const char* name)
{
    QFile file(test::fixturePath(QStringLiteral("Network/") + QLatin1String(name)));
    // An ASSERT macro returns without a value and so cannot be used in a function that returns a
    // string. After a failed open the test therefore carries on with empty text and is still
    // marked as failed.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QString::fromUtf8(file.readAll());
}

// Both markers are taken from the parser's own constants, so a change to one of them is tried
// against the captured output.
const QString bsd = QString::fromLatin1(NetworkToolOutput::bsdPingSummary);
const QString iputils = QString::fromLatin1(NetworkToolOutput::iputilsPingSummary);

} // namespace

TEST(NetworkToolOutputTest, PingAveragesFromBothSummariesAndNothingElse)
{
    struct Case
    {
        QString output;
        QString marker;
        std::optional<double> average;
    };
    // The average is the second of the parts separated by slashes: 10.1/12.5/14.8/2.3 gives 12.5.
    // Blanks and tabs around it are dropped, as with 7.25. A missing, empty or non-numeric second
    // part gives no average, and "nan" is refused too, although many number parsers accept it.
    const Case cases[] = {
        {captured("ping-bsd.txt"), bsd, 12.46},
        {captured("ping-iputils.txt"), iputils, 0.066},
        {"round-trip min/avg/max/stddev = 10.1/12.5/14.8/2.3 ms\n", bsd, 12.5},
        {"rtt min/avg/max/mdev = 1/\t 7.25 \t/9/1 ms", iputils, 7.25},
        // The marker of the other tool does not count.
        {captured("ping-iputils.txt"), bsd, std::nullopt},
        {captured("ping-iputils-no-reply.txt"), iputils, std::nullopt},
        {"", iputils, std::nullopt},
        {"rtt min/avg/max/mdev = 12.5 ms", iputils, std::nullopt}, // one part only
        {"rtt min/avg/max/mdev = 1/abc/3/4 ms", iputils, std::nullopt},
        {"rtt min/avg/max/mdev = 1/12,5/3/4 ms", iputils, std::nullopt}, // a comma is no decimal point
        {"rtt min/avg/max/mdev = 1/nan/3/4 ms", iputils, std::nullopt},
        {"rtt min/avg/max/mdev = 1//3/4 ms", iputils, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetworkToolOutput::pingAverage(c.output, c.marker), c.average) << c.output.toStdString();
}

TEST(NetworkToolOutputTest, NumbersAreReadLikeSwiftWithoutTheLocale)
{
    EXPECT_EQ(NetworkToolOutput::wholeNumber("-58"), -58);
    EXPECT_EQ(NetworkToolOutput::wholeNumber("+866"), 866);
    // Only one sign and plain digits pass. Surrounding blanks are refused, so a caller has to trim
    // first, and 99999999999 is refused because it does not fit a 32-bit int.
    for (const char* refused : {"", "866.7", " 5", "5 ", "+-5", "--5", "5x", "99999999999"})
        EXPECT_FALSE(NetworkToolOutput::wholeNumber(QString::fromLatin1(refused))) << refused;
    EXPECT_FALSE(NetworkToolOutput::wholeNumber(QString::fromUtf8("٣"))) << "Arabic-Indic digits";
    EXPECT_EQ(NetworkToolOutput::realNumber("12.5"), 12.5);
    EXPECT_EQ(NetworkToolOutput::realNumber("+0.5"), 0.5);
    EXPECT_EQ(NetworkToolOutput::realNumber("1e2"), 100.0);
    for (const char* refused : {"", "12,5", "1.2.3", " 1", "+-1"})
        EXPECT_FALSE(NetworkToolOutput::realNumber(QString::fromLatin1(refused))) << refused;
}

TEST(NetworkToolOutputTest, RouteToolGatewayAndInterface)
{
    struct Case
    {
        const char* name;
        QString output;
        platform::DefaultRoute route;
    };
    // Read here because captured() looks only in the Network folder, while this file lies under
    // Monitoring.
    const QString fixture = [] {
        QFile file(test::fixturePath(QStringLiteral("Monitoring/tools/route-get-default.txt")));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }();
    // A label with nothing after it gives an empty but present gateway, which differs from
    // std::nullopt for a label that never appears. Indentation before a label is allowed, other
    // words are not, so "the gateway:" is skipped. When a label occurs on two lines the second
    // value replaces the first.
    const Case cases[] = {
        {"captured", fixture, {QStringLiteral("127.0.0.21"), QStringLiteral("en0")}},
        {"empty gateway is present",
         "    gateway:   \n  interface: en1\n",
         {QString(), QStringLiteral("en1")}},
        {"later line wins",
         "gateway: 127.0.0.11\ngateway: 127.0.0.12\n",
         {QStringLiteral("127.0.0.12"), std::nullopt}},
        {"every label removed", "gateway: gateway:127.0.0.13", {QStringLiteral("127.0.0.13"), std::nullopt}},
        {"nothing", "route: writing to routing socket: not in table\n", {}},
        {"labels must start the line", "  the gateway: 127.0.0.14\n", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NetworkToolOutput::routeGatewayAndInterface(c.output), c.route) << c.name;
}

TEST(NetworkToolOutputTest, NameServersInFileOrderWithoutRepeats)
{
    // A repeated server keeps its first position, a keyword without an address adds nothing, and
    // the interface suffix in fe80::1%wlan0 is kept.
    const QString conf = QStringLiteral("# generated\n"
                                        "nameserver 127.0.0.21\n"
                                        "  nameserver\t\n"
                                        "nameserver\n"
                                        "\tnameserver 127.0.0.41  \n"
                                        "nameserver 127.0.0.21\n"
                                        "search lan\n"
                                        "nameserver\t9.9.9.9\n"
                                        "nameserver fe80::1%wlan0\n");
    EXPECT_EQ(NetworkToolOutput::nameServers(conf), (QStringList{"127.0.0.21", "127.0.0.41", "fe80::1%wlan0"}));
    EXPECT_TRUE(NetworkToolOutput::nameServers(QString()).isEmpty());
}

TEST(NetworkToolOutputTest, SystemProfilerWalksTheCurrentNetworkBlockOnly)
{
    WiFiDetails expected;
    expected.ssid = QStringLiteral("Dom-5G");           // the first header names the network
    expected.phyModeLabel = QStringLiteral("802.11ax"); // a second "PHY Mode:" replaces the first
    expected.channelLabel = QStringLiteral("36 (5GHz, 80MHz)");
    expected.securityLabel = QStringLiteral("WPA2 Personal");
    expected.rssi = -58;
    expected.noise = -92;
    expected.txRate = 866;
    // The whole record is compared, so a field filled from a line outside the current network's
    // block would fail the test as well.
    EXPECT_EQ(MacNetworkDoctorSources::parseSystemProfilerWiFi(captured("system-profiler-airport.txt")), expected);

    // "awdl0:" ends the walk; what follows is not read.
    WiFiDetails cut;
    cut.ssid = QStringLiteral("Cafe");
    EXPECT_EQ(
        MacNetworkDoctorSources::parseSystemProfilerWiFi(
            "Current Network Information:\n  Cafe:\n  awdl0:\n  Transmit Rate: 54\n  PHY Mode: 802.11g\n"),
        cut);
    // No block: nothing.
    EXPECT_EQ(MacNetworkDoctorSources::parseSystemProfilerWiFi("PHY Mode: 802.11ac\nTransmit Rate: 400\n"),
              WiFiDetails{});
}

TEST(NetworkToolOutputTest, SignalAndNoiseForms)
{
    struct Case
    {
        const char* line;
        std::optional<int> rssi;
        std::optional<int> noise;
    };
    // The label itself contains a slash, so it has to be left out before the rest is split. At
    // least two parts are needed; after that each side is read by itself, so "weak / -90 dBm"
    // loses the signal but keeps the noise, and a third part is ignored. The dBm unit is optional.
    const Case cases[] = {
        {"Signal / Noise: -58 dBm / -92 dBm", -58, -92},
        {"Signal / Noise: -61/-90", -61, -90},
        {"Signal / Noise: -61 dBm", std::nullopt, std::nullopt}, // one part: the line is ignored
        {"Signal / Noise: / -90 dBm", std::nullopt, -90},
        {"Signal / Noise: weak / -90 dBm", std::nullopt, -90},
        {"Signal / Noise: -70 dBm / -90 dBm / extra", -70, -90},
    };
    for (const Case& c : cases) {
        // The line is wrapped in a minimal network block because the parser ignores lines outside
        // one.
        const WiFiDetails details = MacNetworkDoctorSources::parseSystemProfilerWiFi(
            QStringLiteral("Current Network Information:\n  Net:\n  ") + QLatin1String(c.line) + "\n");
        EXPECT_EQ(details.rssi, c.rssi) << c.line;
        EXPECT_EQ(details.noise, c.noise) << c.line;
    }
}

TEST(LinuxDefaultRouteTest, LowestMetricGatewayAndItsInterface)
{
    platform::LinuxNetworkConfigurationReader twoRoutes(
        platform::HostPaths(test::fixturePath(QStringLiteral("Monitoring/host")), QDir::homePath()));
    EXPECT_EQ(twoRoutes.defaultRoute(),
              (platform::DefaultRoute{QStringLiteral("192.168.1.254"), QStringLiteral("eth0")}));

    // The temporary folder acts as the system root, so the route table has to lie at
    // proc/net/route beneath it.
    QTemporaryDir root;
    QDir(root.path()).mkpath(QStringLiteral("proc/net"));
    QFile table(root.path() + QStringLiteral("/proc/net/route"));
    ASSERT_TRUE(table.open(QIODevice::WriteOnly));
    // Only a local network route and a default route that is down.
    table.write("Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n"
                "eth0\t0001A8C0\t00000000\t0001\t0\t0\t100\t00FFFFFF\t0\t0\t0\n"
                "eth1\t00000000\t0101A8C0\t0002\t0\t0\t50\t00000000\t0\t0\t0\n");
    // Closing writes out the buffered text; the reader opens the file by itself and might
    // otherwise find it empty.
    table.close();
    platform::LinuxNetworkConfigurationReader none(platform::HostPaths(root.path(), QDir::homePath()));
    // The flags are bits, 1 for up and 2 for gateway. The eth0 row is up but has a destination, so
    // it is no default route. The eth1 row is one, but its flags of 0002 lack the up bit; if that
    // were overlooked, it would be returned here.
    EXPECT_EQ(none.defaultRoute(), platform::DefaultRoute{});
    platform::LinuxNetworkConfigurationReader missing(
        platform::HostPaths(root.path() + "/nowhere", QDir::homePath()));
    // A missing table gives the same empty route as a table without a usable row, so the result
    // does not tell the two apart.
    EXPECT_EQ(missing.defaultRoute(), platform::DefaultRoute{});
}
