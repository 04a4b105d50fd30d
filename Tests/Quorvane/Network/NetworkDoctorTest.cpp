#include "network/NetworkDoctor.h"
#include "macos/MacNetworkDoctorSources.h"
#include "network/AddressLiteral.h"
#include "InLanguage.h"
#include "network/NetworkToolOutput.h"
#include "TestEnvironment.h"
#include "network/WiFiLabels.h"
#include "fake/FakeToolRunner.h"
#include "fake/FakeWiFiInterfaceReader.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <limits>
#include <mutex>

using namespace zelvix;
using platform::FakeToolRunner;
using platform::FakeWiFiInterfaceReader;

namespace {

QByteArray fixture(const char* name)
{
    QFile file(test::fixturePath(QStringLiteral("Network/") + QLatin1String(name)));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

/// A doctor over the fake runner, a fixed route and an optional Wi-Fi interface; resolvers on
/// loopback unless told.
NetworkDoctor::Sources fakeSources(FakeToolRunner& runner, platform::DefaultRoute route = {},
                                   platform::WiFiInterfaceReader* wifi = nullptr)
{
    NetworkDoctor::Sources sources;
    sources.runner = &runner;
    sources.defaultRoute = [route] { return route; };
    sources.paths = platform::HostPaths(QStringLiteral("/nonexistent-root"), QDir::homePath());
    sources.wifi = wifi;
    sources.resolvers = DNSResolverTable::loopbackAddresses();
    return sources;
}

platform::ToolResult pingOutput(double average)
{
    return FakeToolRunner::exited(0, "rtt min/avg/max/mdev = 0.1/" + QByteArray::number(average, 'f', 3) +
                                         "/9.0/0.1 ms\n");
}

} // namespace

TEST(NetworkDoctorPingTest, RunsTheToolWithItsExactArgumentsForALiteralAddress)
{
    FakeToolRunner runner;
    runner.enqueue("/usr/bin/ping", FakeToolRunner::exited(0, fixture("ping-iputils.txt")));
    runner.enqueue("/sbin/ping", FakeToolRunner::exited(2, fixture("ping-bsd.txt")));
    NetworkDoctor linux(fakeSources(runner));
    NetworkDoctor mac(MacNetworkDoctorSources::sources(runner));
    EXPECT_EQ(linux.measurePing(QStringLiteral("127.0.0.2")), 0.066);
    EXPECT_EQ(mac.measurePing(QStringLiteral("127.0.0.21")), 12.46) << "the exit status is not looked at";
    EXPECT_EQ(runner.commandLines(),
              (std::vector<QStringList>{{"/usr/bin/ping", "-n", "-c", "2", "-w", "2", "--", "127.0.0.2"},
                                        {"/sbin/ping", "-c", "2", "-t", "2", "--", "127.0.0.21"}}));
}

TEST(NetworkDoctorPingTest, FailuresGiveNoLatencyAndUnsafeHostsRunNothing)
{
    FakeToolRunner runner;
    NetworkDoctor doctor(fakeSources(runner));
    // Nothing runs for these.
    for (const std::optional<QString>& host :
         {std::optional<QString>(), std::optional<QString>(QString()), std::optional<QString>("-"),
          std::optional<QString>("-c"), std::optional<QString>("localhost"),
          std::optional<QString>("127.0.0.41 -f"), std::optional<QString>("fe80::1%eth0"),
          std::optional<QString>(QString::fromUtf8("١٢٧.0.0.1"))})
        EXPECT_FALSE(doctor.measurePing(host)) << host.value_or("(absent)").toStdString();
    EXPECT_TRUE(runner.requests().empty());

    // On loopback only, an outside address runs nothing either.
    NetworkDoctor::Sources loopback = fakeSources(runner);
    loopback.pingLoopbackOnly = true;
    NetworkDoctor onLoopback(loopback);
    EXPECT_FALSE(onLoopback.measurePing(QStringLiteral("2001:db8::1")));
    EXPECT_FALSE(onLoopback.measurePing(QStringLiteral("2001:db8::1")));
    EXPECT_TRUE(runner.requests().empty());
    runner.enqueue("/usr/bin/ping", pingOutput(1.5));
    runner.enqueue("/usr/bin/ping", pingOutput(2.5));
    EXPECT_EQ(onLoopback.measurePing(QStringLiteral("127.0.0.3")), 1.5);
    EXPECT_EQ(onLoopback.measurePing(QStringLiteral("::1")), 2.5);

    // A tool that cannot start, no summary, output that is not UTF-8.
    runner.enqueue("/usr/bin/ping", FakeToolRunner::notLaunched("No such file or directory"));
    runner.enqueue("/usr/bin/ping", FakeToolRunner::exited(1, fixture("ping-iputils-no-reply.txt")));
    runner.enqueue("/usr/bin/ping", FakeToolRunner::exited(0, "rtt min/avg/max/mdev = 1/\xff\xfe/3/4 ms"));
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(doctor.measurePing(QStringLiteral("127.0.0.2"))) << i;
}

TEST(AddressLiteralTest, LiteralAndLoopbackAddresses)
{
    for (const char* literal : {"127.0.0.1", "127.0.0.21", "::1", "2001:db8::1", "::ffff:127.0.0.9"})
        EXPECT_TRUE(AddressLiteral::isLiteral(QString::fromLatin1(literal))) << literal;
    for (const char* name : {"", "-", "localhost", "1.1.1", "01.1.1.1x", " 127.0.0.41", "fe80::1%lo"})
        EXPECT_FALSE(AddressLiteral::isLiteral(QString::fromLatin1(name))) << name;
    EXPECT_FALSE(AddressLiteral::isLiteral(QString::fromLatin1("127.0.0.41\0", 11)));
    for (const char* loopback : {"127.0.0.1", "127.255.0.6", "::1", "::ffff:127.0.0.2"})
        EXPECT_TRUE(AddressLiteral::isLoopback(QString::fromLatin1(loopback))) << loopback;
    for (const char* outside : {"2001:db8::1", "fe80::1", "::", "::2", "::ffff:a00:1", "localhost"})
        EXPECT_FALSE(AddressLiteral::isLoopback(QString::fromLatin1(outside))) << outside;
}

TEST(WiFiLabelsTest, QualityAndSignalToNoiseBoundaries)
{
    const test::InLanguage polish(AppLanguage::polish);
    struct Case
    {
        std::optional<int> rssi;
        std::optional<int> noise;
        QString quality;
        std::optional<QString> snr;
    };
    const Case cases[] = {
        {std::nullopt, -90, "Brak danych Wi-Fi", std::nullopt},
        {-50, -90, QString::fromUtf8("Doskonały sygnał (-50 dBm)"), "Znakomity (40 dB)"},
        {-65, -90, QString::fromUtf8("Bardzo dobry sygnał (-65 dBm)"), "Bardzo dobry (25 dB)"},
        {-75, -90, QString::fromUtf8("Średni sygnał (-75 dBm)"), "Umiarkowany (15 dB)"},
        {-76, -90, QString::fromUtf8("Słaby sygnał (-76 dBm)"),
         QString::fromUtf8("Wysokie zakłócenia (14 dB)")},
        {-62, std::nullopt, QString::fromUtf8("Bardzo dobry sygnał (-62 dBm)"), std::nullopt},
        {-90, -80, QString::fromUtf8("Słaby sygnał (-90 dBm)"),
         QString::fromUtf8("Wysokie zakłócenia (-10 dB)")},
        {-49, -90, QString::fromUtf8("Doskonały sygnał (-49 dBm)"), "Znakomity (41 dB)"},
    };
    for (const Case& c : cases) {
        NetworkDoctorReport report;
        report.wifiRSSI = c.rssi;
        report.wifiNoise = c.noise;
        EXPECT_EQ(report.wifiQualityDescription(), c.quality);
        EXPECT_EQ(report.wifiSNRDescription(), c.snr) << c.quality.toStdString();
    }
}

TEST(WiFiLabelsTest, PHYSecurityAndChannelTables)
{
    const test::InLanguage polish(AppLanguage::polish);
    const std::pair<int, const char*> phy[] = {
        {0, "Brak"},
        {1, "802.11a"},
        {2, "802.11b"},
        {3, "802.11g"},
        {4, "802.11n (Wi-Fi 4)"},
        {5, "802.11ac (Wi-Fi 5)"},
        {6, "802.11ax (Wi-Fi 6)"},
        {7, "802.11be (Wi-Fi 7)"},
        {8, "Wi-Fi"},
        {-1, "Wi-Fi"},
    };
    for (const auto& [mode, label] : phy)
        EXPECT_EQ(WiFiLabels::phyModeDescription(mode), QString::fromUtf8(label)) << mode;

    const std::pair<std::int64_t, const char*> security[] = {
        {0, "Otwarte (Brak szyfrowania)"},
        {1, "WEP (Niezalecane)"},
        {2, "WPA Personal"},
        {3, "WPA/WPA2 Personal"},
        {4, "WPA2 Personal"},
        {5, "WPA Personal"},
        {6, "Dynamic WEP"},
        {7, "WPA Enterprise"},
        {8, "WPA/WPA2 Enterprise"},
        {9, "WPA2 Enterprise"},
        {10, "Enterprise"},
        {11, "WPA3 Personal"},
        {12, "WPA3 Enterprise"},
        {13, "WPA2/WPA3 Transition"},
        {14, "OWE (Ulepszone otwarte)"},
        {15, "OWE Transition"},
        {std::numeric_limits<std::int64_t>::max(), "Nieznane"},
        {16, "Zabezpieczone"},
        {-1, "Zabezpieczone"},
    };
    for (const auto& [type, label] : security)
        EXPECT_EQ(WiFiLabels::securityDescription(type), QString::fromUtf8(label)) << type;

    using platform::WiFiBand;
    EXPECT_EQ(WiFiLabels::channelDescription(platform::WiFiChannel{6, WiFiBand::band2GHz}), "6 (2.4 GHz)");
    EXPECT_EQ(WiFiLabels::channelDescription(platform::WiFiChannel{36, WiFiBand::band5GHz}), "36 (5 GHz)");
    EXPECT_EQ(WiFiLabels::channelDescription(platform::WiFiChannel{37, WiFiBand::band6GHz}), "37 (6 GHz)");
    EXPECT_EQ(WiFiLabels::channelDescription(platform::WiFiChannel{2, WiFiBand::unknown}), "2");
    EXPECT_FALSE(WiFiLabels::channelDescription(std::nullopt));
}

TEST(NetworkDoctorWiFiTest, InterfaceValuesFirstSystemProfilerOnlyWhenTheyTellNothing)
{
    FakeToolRunner runner;
    platform::WiFiInterfaceState state;
    state.rssiValue = -61; // no name, but a signal: the interface's values are used
    state.noiseMeasurement = 0;
    state.transmitRate = 866.7;
    state.channel = platform::WiFiChannel{149, platform::WiFiBand::band5GHz};
    state.activePHYMode = platform::WiFiPHYMode::mode11ac;
    state.security = platform::WiFiSecurityType::wpa2Personal;
    FakeWiFiInterfaceReader wifi(state);
    // A system root where the macOS profiler is installed.
    QTemporaryDir mac;
    ASSERT_TRUE(QDir(mac.path()).mkpath(QStringLiteral("usr/sbin")));
    QFile profiler(mac.filePath(QStringLiteral("usr/sbin/system_profiler")));
    ASSERT_TRUE(profiler.open(QIODevice::WriteOnly));
    profiler.close();
    NetworkDoctor::Sources sources = fakeSources(runner, {}, &wifi);
    sources.paths = platform::HostPaths(mac.path(), QDir::homePath());
    sources.otherWiFi = [&runner, paths = sources.paths] {
        return MacNetworkDoctorSources::systemProfilerWiFi(runner, paths);
    };
    NetworkDoctor doctor(sources);
    WiFiDetails expected;
    expected.rssi = -61;
    expected.txRate = 866;
    expected.channelLabel = QStringLiteral("149 (5 GHz)");
    expected.phyModeLabel = QStringLiteral("802.11ac (Wi-Fi 5)");
    expected.securityLabel = QStringLiteral("WPA2 Personal");
    EXPECT_EQ(doctor.parseWiFiDetails(), expected);
    EXPECT_TRUE(runner.requests().empty()) << "the system profiler is not run";

    // Nothing useful (rate 0 is absent): the profiler is asked, and its text is used as it is.
    wifi.state = platform::WiFiInterfaceState{};
    wifi.state->transmitRate = 0;
    runner.enqueue("/usr/sbin/system_profiler", QStringList{"SPAirPortDataType"},
                   FakeToolRunner::exited(0, fixture("system-profiler-airport.txt")));
    EXPECT_EQ(doctor.parseWiFiDetails().ssid, QStringLiteral("Dom-5G"));
    // No Wi-Fi interface and no profiler (as here): everything absent.
    wifi.state.reset();
    EXPECT_EQ(doctor.parseWiFiDetails(), WiFiDetails{});
    runner.enqueue("/usr/sbin/system_profiler",
                   FakeToolRunner::exited(0, "Current Network Information:\n\xc3\x28:\n"));
    EXPECT_EQ(doctor.parseWiFiDetails(), WiFiDetails{}) << "output that is not UTF-8";

    // Where the profiler is not installed it is not run at all.
    FakeToolRunner noProfiler;
    EXPECT_EQ(MacNetworkDoctorSources::systemProfilerWiFi(noProfiler, fakeSources(noProfiler).paths), WiFiDetails{});
    EXPECT_TRUE(noProfiler.requests().empty());
    // This system's sources ask nothing else when the interface tells nothing.
    FakeToolRunner linuxRunner;
    NetworkDoctor onLinux(fakeSources(linuxRunner, {}, &wifi));
    EXPECT_EQ(onLinux.parseWiFiDetails(), WiFiDetails{});
    EXPECT_TRUE(linuxRunner.requests().empty());
}

TEST(NetworkDoctorRankingTest, StableByLatencyAbsentLast)
{
    const test::InLanguage polish(AppLanguage::polish);
    std::vector<DNSServerBenchmarkItem> items = DNSResolverTable::publicAddresses().entries();
    const auto ids = [](const std::vector<DNSServerBenchmarkItem>& list) {
        QStringList out;
        for (const auto& item : list)
            out.append(item.id);
        return out;
    };
    // All absent: table order, no fastest.
    NetworkDoctorReport report;
    report.dnsBenchmark = NetworkDoctor::ranked(items);
    EXPECT_EQ(ids(report.dnsBenchmark), (QStringList{"cloudflare", "google", "quad9", "opendns", "adguard"}));
    EXPECT_FALSE(report.fastestDNSServer());

    items[1].latencyMs = 20.0; // google
    items[2].latencyMs = 20.0; // quad9, equal: keeps its place after google
    items[4].latencyMs = 9998.0;
    items[0].latencyMs = 35.5;
    report.dnsBenchmark = NetworkDoctor::ranked(items);
    EXPECT_EQ(ids(report.dnsBenchmark), (QStringList{"google", "quad9", "cloudflare", "adguard", "opendns"}));
    EXPECT_EQ(report.fastestDNSServer()->id, "google");
    EXPECT_EQ(items[0].features, QString::fromUtf8("Prywatność i 1.1.1.1"));
    EXPECT_TRUE(items[0].isRecommended && items[2].isRecommended && !items[1].isRecommended);
}

TEST(NetworkDoctorTest, ReportFromFakesOnAWiredMachineWithoutRoute)
{
    FakeToolRunner runner;
    QTemporaryDir root;
    QDir(root.path()).mkpath("etc");
    QFile conf(root.path() + "/etc/resolv.conf");
    ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
    conf.write("nameserver 127.0.0.21\nnameserver 127.0.0.21\n");
    conf.close();
    NetworkDoctor::Sources sources = fakeSources(runner, {std::nullopt, std::nullopt});
    sources.paths = platform::HostPaths(root.path(), QDir::homePath());
    runner.enqueue("/usr/bin/ping", QStringList{"-n", "-c", "2", "-w", "2", "--", "127.0.0.3"},
                   pingOutput(4.0));
    runner.enqueue("/usr/bin/ping", QStringList{"-n", "-c", "2", "-w", "2", "--", "127.0.0.4"},
                   pingOutput(4.0));
    NetworkDoctor doctor(sources);
    const NetworkDoctorReport report = doctor.runDiagnostics().result();
    EXPECT_FALSE(report.gatewayIP);
    EXPECT_FALSE(report.isConnected);
    EXPECT_FALSE(report.gatewayPingMs);
    EXPECT_EQ(report.activeInterface, std::nullopt) << "no route, no interface named";
    EXPECT_FALSE(report.cloudflarePingMs);
    EXPECT_EQ(report.googlePingMs, 4.0);
    EXPECT_EQ(report.dnsBenchmark[0].id, "google");
    EXPECT_EQ(report.dnsBenchmark[1].id, "quad9");
    EXPECT_EQ(report.dnsServers, QStringList{"127.0.0.21"});
    EXPECT_FALSE(report.wifiSSID);
    EXPECT_FALSE(report.wifiRSSI);

    // An empty gateway is present (connected) but never pinged.
    NetworkDoctor empty(fakeSources(runner, {QString(), QStringLiteral("eth0")}));
    const NetworkDoctorReport emptyGateway = empty.diagnose();
    EXPECT_EQ(emptyGateway.gatewayIP, QString());
    EXPECT_TRUE(emptyGateway.isConnected);
    EXPECT_FALSE(emptyGateway.gatewayPingMs);
    EXPECT_EQ(emptyGateway.activeInterface, "eth0");
    for (const QStringList& line : runner.commandLines())
        EXPECT_NE(line.last(), QString()) << "no ping without a host";
}

namespace {

/// Holds everyone who arrives until `expected` have arrived (or the time is up).
class StartLine
{
public:
    explicit StartLine(int expected) : m_expected(expected) {}
    /// True when all had arrived before this one went on.
    bool arriveAndWait()
    {
        std::unique_lock lock(m_mutex);
        ++m_arrived;
        m_changed.notify_all();
        return m_changed.wait_for(lock, std::chrono::seconds(60), [this] { return m_arrived >= m_expected; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_expected;
    int m_arrived = 0;
};

class PingAtTheStartLine final : public platform::ToolRunner
{
public:
    explicit PingAtTheStartLine(StartLine& line) : m_line(line) {}
    platform::ToolResult run(const platform::ToolRequest&) override
    {
        if (!m_line.arriveAndWait())
            m_alone.store(true);
        return pingOutput(5.0);
    }
    std::atomic<bool> m_alone{false};

private:
    StartLine& m_line;
};

class WiFiAtTheStartLine final : public platform::WiFiInterfaceReader
{
public:
    explicit WiFiAtTheStartLine(StartLine& line) : m_line(line) {}
    std::optional<platform::WiFiInterfaceState> defaultInterface() override
    {
        if (!m_line.arriveAndWait())
            m_alone.store(true);
        platform::WiFiInterfaceState state;
        state.ssid = QStringLiteral("Lab");
        return state;
    }
    std::atomic<bool> m_alone{false};

private:
    StartLine& m_line;
};

} // namespace

TEST(NetworkDoctorTest, TheSevenMeasurementsRunAtOnce)
{
    StartLine line(7);
    PingAtTheStartLine runner(line);
    WiFiAtTheStartLine wifi(line);
    NetworkDoctor::Sources sources;
    sources.runner = &runner;
    sources.defaultRoute = [] {
        return platform::DefaultRoute{QStringLiteral("127.0.0.1"), QStringLiteral("lo")};
    };
    sources.wifi = &wifi;
    sources.resolvers = DNSResolverTable::loopbackAddresses();
    NetworkDoctor doctor(sources);
    const NetworkDoctorReport report = doctor.runDiagnostics().result();
    EXPECT_FALSE(runner.m_alone) << "a ping ended before all seven had started";
    EXPECT_FALSE(wifi.m_alone) << "the Wi-Fi read ended before all seven had started";
    EXPECT_EQ(report.gatewayPingMs, 5.0);
    EXPECT_EQ(report.wifiSSID, "Lab");
    for (const DNSServerBenchmarkItem& item : report.dnsBenchmark)
        EXPECT_EQ(item.latencyMs, 5.0) << item.id.toStdString();
}

namespace {

/// The real runner, with every command line noted.
class RecordingRunner final : public platform::ToolRunner
{
public:
    platform::ToolResult run(const platform::ToolRequest& request) override
    {
        {
            QMutexLocker lock(&m_mutex);
            m_lines.append(QStringList{request.executable} + request.arguments);
        }
        return platform::ToolRunner::system().run(request);
    }
    QList<QStringList> lines()
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }

private:
    QMutex m_mutex;
    QList<QStringList> m_lines;
};

} // namespace

TEST(NetworkDoctorLiveTest, ThisMachineOnLoopbackNeverPingsTheGateway)
{
    ASSERT_EQ(qgetenv("ZELVIX_NETWORK_LOOPBACK_ONLY"), "1")
        << "the test environment keeps the network on loopback";
    RecordingRunner runner;
    NetworkDoctor::Sources sources = NetworkDoctor::Sources::linuxHost(true);
    sources.runner = &runner;
    NetworkDoctor doctor(sources);
    const NetworkDoctorReport report = doctor.runDiagnostics().result();

    // The interface of `ip route show default`'s first route.
    platform::ToolRequest route;
    route.executable = QStringLiteral("/usr/sbin/ip");
    route.arguments = {QStringLiteral("route"), QStringLiteral("show"), QStringLiteral("default")};
    // Routes through a gateway only, as the kernel table lists them (lowest metric first).
    const auto device =
        QRegularExpression(QStringLiteral("^default via \\S+ dev (\\S+)"),
                           QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(platform::ToolRunner::system().run(route).standardOutput));
    EXPECT_EQ(report.activeInterface,
              device.hasMatch() ? std::optional<QString>(device.captured(1)) : std::optional<QString>());
    EXPECT_EQ(report.isConnected, device.hasMatch());

    // The name servers of resolv.conf, read here on their own.
    QStringList servers;
    QFile conf(QStringLiteral("/etc/resolv.conf"));
    if (conf.open(QIODevice::ReadOnly)) {
        for (const QByteArray& line : conf.readAll().split('\n')) {
            const QList<QByteArray> words = line.simplified().split(' ');
            if (line.trimmed().startsWith("nameserver ") && words.size() >= 2 && !servers.contains(words[1]))
                servers.append(QString::fromUtf8(words[1]));
        }
    }
    EXPECT_EQ(report.dnsServers, servers);

    // The five loopback stand-ins answer; nothing but loopback was pinged.
    for (const DNSServerBenchmarkItem& item : report.dnsBenchmark) {
        EXPECT_TRUE(AddressLiteral::isLoopback(item.ip)) << item.ip.toStdString();
        EXPECT_TRUE(item.latencyMs.has_value()) << item.ip.toStdString() << " gave no latency";
    }
    EXPECT_FALSE(report.gatewayPingMs) << "the real gateway is not pinged";
    int pings = 0;
    for (const QStringList& line : runner.lines()) {
        if (line.first() != QLatin1String("/usr/bin/ping"))
            continue;
        ++pings;
        EXPECT_TRUE(AddressLiteral::isLoopback(line.last())) << line.join(' ').toStdString();
        if (report.gatewayIP) {
            EXPECT_NE(line.last(), *report.gatewayIP);
        }
    }
    EXPECT_EQ(pings, 5);
}
