/*
 * Finds the default route, then starts the Wi-Fi reading and the pings together on a private
 * thread pool while the calling thread reads the name servers. The results are gathered into one
 * report, with the resolvers sorted by latency last. A missing source or a failed reading leaves
 * its fields empty and does not stop the diagnosis. The repairs are handed to the injected fixes
 * and give false when there are none.
 */
#include "network/NetworkDoctor.h"

#include "network/AddressLiteral.h"
#include "shared/BackgroundWork.h"
#include "network/NetworkToolOutput.h"
#include "PlainText.h"
#include "ToolOutput.h"
#include "ToolRunner.h"
#include "WiFiInterfaceReader.h"
#include "network/WiFiLabels.h"

#include <QFile>
#include <QtConcurrent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace zelvix {
namespace {

using platform::PlainText::decodeUtf8Strictly;

/// A transmit rate in whole Mbit/s, cut towards zero; absent unless above zero.
std::optional<int> wholeMegabits(double rate)
{
    // Written as a negation so that NaN is turned away as well as zero and negative rates.
    if (!(rate > 0))
        return std::nullopt;
    // 866.7 gives 866, while 0.5 gives 0. The limit is applied before the conversion because a
    // double beyond the range of int has no defined result.
    return int(std::min(std::trunc(rate), double(std::numeric_limits<int>::max())));
}

} // namespace

NetworkDoctor::NetworkDoctor(Sources sources)
    : m_sources(std::move(sources)), m_measurements(std::make_unique<QThreadPool>())
{
    // Two diagnoses may overlap (the screen and the system report), seven measurements each.
    m_measurements->setMaxThreadCount(14);
}

NetworkDoctor::~NetworkDoctor()
{
    // Queued measurements use `this` and the sources, so they must end before the members go. This
    // covers the measurement pool alone; a diagnosis started by `runDiagnostics` must already have
    // finished.
    m_measurements->waitForDone();
}

QFuture<NetworkDoctorReport> NetworkDoctor::runDiagnostics()
{
    return BackgroundWork::run([this] { return diagnose(); });
}

bool NetworkDoctor::flushDNS()
{
    return m_sources.fixes && m_sources.fixes->flushDNS();
}

bool NetworkDoctor::renewDHCP(const QString& interfaceName)
{
    return m_sources.fixes && m_sources.fixes->renewDHCP(interfaceName);
}

bool NetworkDoctor::flushARPCache()
{
    return m_sources.fixes && m_sources.fixes->flushARPCache();
}

NetworkDoctorReport NetworkDoctor::diagnose() const
{
    // The gateway ping needs the route, so the route comes first, alone.
    const platform::DefaultRoute route = getGatewayAndInterface();

    QThreadPool* pool = m_measurements.get();
    // The host is taken by value, so each task owns its copy and does not depend on the caller's
    // variables.
    const auto ping = [this, pool](std::optional<QString> host) {
        return QtConcurrent::run(pool, [this, host] { return measurePing(host); });
    };
    QFuture<WiFiDetails> wifi = QtConcurrent::run(pool, [this] { return parseWiFiDetails(); });
    QFuture<std::optional<double>> gatewayPing = ping(route.gateway);
    std::vector<DNSServerBenchmarkItem> benchmark = m_sources.resolvers.entries();
    std::vector<QFuture<std::optional<double>>> resolverPings;
    resolverPings.reserve(benchmark.size());
    for (const DNSServerBenchmarkItem& item : benchmark)
        resolverPings.push_back(ping(item.ip));

    // Meanwhile, on this thread.
    QStringList dnsServers = getDNSServers();

    NetworkDoctorReport report;
    // `result()` blocks until that measurement is done. All of them are already queued, so the
    // order of collecting does not add their times together.
    const WiFiDetails details = wifi.result();
    report.gatewayPingMs = gatewayPing.result();
    // The pings were started in the order of the entries, so index i pairs each latency with its
    // own resolver.
    for (std::size_t i = 0; i < benchmark.size(); ++i)
        benchmark[i].latencyMs = resolverPings[i].result();
    report.gatewayIP = route.gateway;
    // Read by position, so this must come before `ranked` moves the entries away and reorders
    // them.
    report.cloudflarePingMs = benchmark[0].latencyMs;
    report.googlePingMs = benchmark[1].latencyMs;
    report.activeInterface = route.interfaceName;
    report.wifiSSID = details.ssid;
    report.wifiPHYMode = details.phyModeLabel;
    report.wifiChannel = details.channelLabel;
    report.wifiRSSI = details.rssi;
    report.wifiNoise = details.noise;
    report.wifiTxRate = details.txRate;
    report.dnsServers = std::move(dnsServers);
    // Connected means that the route names a gateway; a gateway that does not answer its ping
    // still counts.
    report.isConnected = route.gateway.has_value();
    report.wifiSecurity = details.securityLabel;
    report.dnsBenchmark = ranked(std::move(benchmark));
    return report;
}

std::optional<double> NetworkDoctor::measurePing(const std::optional<QString>& host) const
{
    if (!host || host->isEmpty())
        return std::nullopt;
    // Only a literal address reaches the tool: a name would be looked up, and a text
    // starting with "-" would be read as an option.
    if (!AddressLiteral::isLiteral(*host))
        return std::nullopt;
    if (m_sources.pingLoopbackOnly && !AddressLiteral::isLoopback(*host))
        return std::nullopt;
    if (!m_sources.runner)
        return std::nullopt;
    const auto output = platform::toolOutputText(*m_sources.runner, m_sources.ping.executable,
                                                 m_sources.ping.arguments(*host));
    if (!output)
        return std::nullopt;
    return NetworkToolOutput::pingAverage(*output, m_sources.ping.summaryMarker);
}

platform::DefaultRoute NetworkDoctor::getGatewayAndInterface() const
{
    return m_sources.defaultRoute ? m_sources.defaultRoute() : platform::DefaultRoute{};
}

QStringList NetworkDoctor::getDNSServers() const
{
    QFile file(m_sources.paths.map(QStringLiteral("/etc/resolv.conf")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Strict decoding: one malformed byte sequence gives an empty list, not a partly read one.
    const auto text = decodeUtf8Strictly(file.readAll());
    if (!text)
        return {};
    return NetworkToolOutput::nameServers(*text);
}

WiFiDetails NetworkDoctor::parseWiFiDetails() const
{
    if (m_sources.wifi) {
        if (const auto state = m_sources.wifi->defaultInterface()) {
            WiFiDetails details;
            details.ssid = state->ssid;
            // Zero stands for "not measured" in both signal and noise, so the field stays absent
            // and no 0 is reported.
            if (state->rssiValue != 0)
                details.rssi = state->rssiValue;
            if (state->noiseMeasurement != 0)
                details.noise = state->noiseMeasurement;
            details.txRate = wholeMegabits(state->transmitRate);
            details.channelLabel = WiFiLabels::channelDescription(state->channel);
            details.phyModeLabel = WiFiLabels::phyModeDescription(state->activePHYMode);
            details.securityLabel = WiFiLabels::securityDescription(state->security);
            // Channel, mode and security labels alone do not count as a link; without a signal,
            // rate or name the reading is dropped whole and the other source is asked.
            if (details.rssi || details.txRate || details.ssid)
                return details;
        }
    }
    return m_sources.otherWiFi ? m_sources.otherWiFi() : WiFiDetails{};
}

std::vector<DNSServerBenchmarkItem> NetworkDoctor::ranked(std::vector<DNSServerBenchmarkItem> items)
{
    // The sort must be stable to keep the table's order on ties: latencies of 12, absent, 8,
    // absent become 8, 12 and then the two absent entries as they stood.
    std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
        return a.latencyMs.value_or(9999.0) < b.latencyMs.value_or(9999.0);
    });
    return items;
}

} // namespace zelvix
