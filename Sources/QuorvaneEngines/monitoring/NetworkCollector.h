#pragma once

#include "monitoring/ListeningPortEntry.h"
#include "monitoring/MonitorClock.h"
#include "monitoring/NetworkInfo.h"
#include "monitoring/NetworkThroughput.h"

#include <QFuture>

#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

namespace zelvix {

namespace platform {
class ListeningSocketReader;
class NetworkConfigurationReader;
class NetworkInterfaceReader;
} // namespace platform

class LatencyProbe;

/// Network throughput, address, gateway, resolvers, listening ports and ping. Keeps the
/// previous byte totals, shared by every caller, so each call measures since the one
/// before; calls closer than 0.5 s get nothing. Thread-safe; blocking (ping: a task).
class NetworkCollector
{
public:
    static constexpr std::chrono::milliseconds minimumSampleAge{500};

    struct ByteTotals
    {
        std::uint64_t rx = 0;
        std::uint64_t tx = 0;
    };

    NetworkCollector(platform::NetworkInterfaceReader& interfaces,
                     platform::NetworkConfigurationReader& configuration,
                     platform::ListeningSocketReader& sockets, LatencyProbe& ping,
                     MonitorClock& clock = MonitorClock::system());

    /// The process-wide collector over this machine's interfaces.
    static NetworkCollector& shared();

    std::optional<NetworkThroughput> networkThroughput();
    NetworkInfo networkInfo();
    std::vector<ListeningPortEntry> listeningPorts();
    /// Milliseconds, measured on the thread pool.
    QFuture<std::optional<double>> pingLatency(const QString& host);

    std::optional<ByteTotals> currentInterfaceByteTotals();
    std::optional<QString> currentIPv4Address();

private:
    platform::NetworkInterfaceReader& m_interfaces;
    platform::NetworkConfigurationReader& m_configuration;
    platform::ListeningSocketReader& m_sockets;
    LatencyProbe& m_ping;
    MonitorClock& m_clock;

    struct Sample
    {
        ByteTotals bytes;
        MonitorClock::TimePoint date;
    };
    std::mutex m_networkSampleLock;
    std::optional<Sample> m_lastNetworkSample;
};

} // namespace zelvix
