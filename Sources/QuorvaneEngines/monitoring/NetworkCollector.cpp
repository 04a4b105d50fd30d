/*
 * Gathers network figures from injected readers for interfaces, configuration and sockets, and
 * from a ping probe. Throughput is the one stateful part: it sums the interface counters, compares
 * them with the stored sample under a lock and replaces that sample once it is old enough. The
 * address, port and configuration queries read afresh on each call, and ping runs as a task on the
 * work thread pool.
 */
#include "monitoring/NetworkCollector.h"

#include "monitoring/LatencyProbe.h"
#include "ListeningSocketReader.h"
#include "NetworkConfigurationReader.h"
#include "NetworkInterfaceReader.h"
#include "monitoring/PingToolProbe.h"
#include "ToolRunner.h"
#include "WorkThreadPool.h"

#include <QSet>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace zelvix {

NetworkCollector::NetworkCollector(platform::NetworkInterfaceReader& interfaces,
                                   platform::NetworkConfigurationReader& configuration,
                                   platform::ListeningSocketReader& sockets, LatencyProbe& ping,
                                   MonitorClock& clock)
    : m_interfaces(interfaces), m_configuration(configuration), m_sockets(sockets), m_ping(ping),
      m_clock(clock)
{
}

NetworkCollector& NetworkCollector::shared()
{
    // Declared before the collector, which keeps a reference to it: statics are destroyed in
    // reverse order, so the probe outlives its user.
    static PingToolProbe ping = PingToolProbe::linuxPing(platform::ToolRunner::system());
    static NetworkCollector collector(platform::NetworkInterfaceReader::system(),
                                      platform::NetworkConfigurationReader::system(),
                                      platform::ListeningSocketReader::system(), ping);
    return collector;
}

std::optional<NetworkCollector::ByteTotals> NetworkCollector::currentInterfaceByteTotals()
{
    const auto counters = m_interfaces.linkCounters();
    if (!counters)
        return std::nullopt;
    ByteTotals totals;
    for (const platform::LinkByteCounters& c : *counters) {
        if (!c.isUp || c.isLoopback)
            continue;
        totals.rx += c.receivedBytes;
        totals.tx += c.sentBytes;
    }
    return totals;
}

std::optional<NetworkThroughput> NetworkCollector::networkThroughput()
{
    const auto totals = currentInterfaceByteTotals();
    if (!totals)
        return std::nullopt;
    const MonitorClock::TimePoint now = m_clock.now();
    std::lock_guard lock(m_networkSampleLock);
    // The first call has nothing to compare with; it only stores the starting point.
    if (!m_lastNetworkSample) {
        m_lastNetworkSample = Sample{*totals, now};
        return std::nullopt;
    }
    const auto elapsed = now - m_lastNetworkSample->date;
    // The stored sample stays in place here, so frequent callers still get a figure: after a
    // sample at 0 s, a call at 0.3 s gets nothing and one at 0.6 s measures over 0.6 s. A thread
    // that read the clock before another stored its sample may see a negative age and also stops
    // here.
    if (elapsed < minimumSampleAge)
        return std::nullopt;
    const Sample previous = *m_lastNetworkSample;
    m_lastNetworkSample = Sample{*totals, now};
    // Totals fall when an interface goes down or its counters restart, and the unsigned
    // differences would wrap. The new sample is already stored, so only this reading is lost and
    // the next call measures from the lower totals.
    if (totals->rx < previous.bytes.rx || totals->tx < previous.bytes.tx)
        return std::nullopt;
    const double seconds = std::chrono::duration<double>(elapsed).count();
    // Upload comes first: 1,000,000 more bytes sent over 2 s give 500,000 bytes per second.
    return NetworkThroughput{double(totals->tx - previous.bytes.tx) / seconds,
                             double(totals->rx - previous.bytes.rx) / seconds};
}

std::optional<QString> NetworkCollector::currentIPv4Address()
{
    const auto list = m_interfaces.addresses();
    if (!list)
        return std::nullopt;
    std::optional<QString> linkLocal;
    for (const platform::InterfaceAddress& a : *list) {
        if (!a.isUp || a.isLoopback || a.family != platform::InterfaceAddress::Family::ipv4)
            continue;
        // The first ordinary address wins at once. A self-assigned 169.254 address is only
        // remembered, and is returned if the list ends without a better one.
        if (!a.numericHost.startsWith(QLatin1String("169.254")))
            return a.numericHost;
        if (!linkLocal)
            linkLocal = a.numericHost;
    }
    return linkLocal;
}

NetworkInfo NetworkCollector::networkInfo()
{
    NetworkInfo info;
    info.localIP = currentIPv4Address();
    info.gateway = m_configuration.defaultGateway();
    info.dnsServers = m_configuration.dnsServers();
    return info;
}

std::vector<ListeningPortEntry> NetworkCollector::listeningPorts()
{
    std::vector<ListeningPortEntry> rows;
    const auto sockets = m_sockets.listeningSockets();
    if (!sockets)
        return rows;
    QSet<QString> seen;
    for (const platform::ListeningSocket& s : *sockets) {
        // The address is not part of the key, so one process listening on several addresses with
        // the same port and protocol name gives one row, showing the address met first.
        const QString id = QString::number(s.pid) + QLatin1Char(':') + QString::number(s.port) +
                           QLatin1Char(':') + s.protocolName;
        if (seen.contains(id))
            continue;
        seen.insert(id);
        rows.push_back(ListeningPortEntry{id, s.command, s.pid, s.port, s.protocolName, s.address});
    }
    // Stable, so rows with the same port keep the order in which the reader listed them.
    std::stable_sort(rows.begin(), rows.end(), [](const ListeningPortEntry& a, const ListeningPortEntry& b) {
        return a.port < b.port;
    });
    return rows;
}

QFuture<std::optional<double>> NetworkCollector::pingLatency(const QString& host)
{
    // The task captures the probe and a copy of the host, not the collector, so only the probe has
    // to live until it finishes.
    LatencyProbe* probe = &m_ping;
    return QtConcurrent::run(&platform::workThreadPool(), [probe, host] { return probe->latency(host); });
}

} // namespace zelvix
