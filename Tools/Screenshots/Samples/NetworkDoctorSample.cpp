#include "NetworkDoctorSample.h"

#include "network/NetworkDoctor.h"

namespace zelvix::NetworkDoctorSample {

NetworkDoctorReport wifiReport(const DNSResolverTable& resolvers,
                               const std::array<std::optional<double>, 5>& latencies)
{
    std::vector<DNSServerBenchmarkItem> benchmark = resolvers.entries();
    for (std::size_t i = 0; i < benchmark.size(); ++i)
        benchmark[i].latencyMs = latencies[i];
    NetworkDoctorReport r;
    r.gatewayIP = QStringLiteral("127.0.0.21");
    r.gatewayPingMs = 3.2;
    r.cloudflarePingMs = latencies[0];
    r.googlePingMs = latencies[1];
    r.activeInterface = QStringLiteral("wlp2s0");
    r.wifiSSID = QStringLiteral("Dom-5G");
    r.wifiPHYMode = QStringLiteral("802.11ax (Wi-Fi 6)");
    r.wifiChannel = QStringLiteral("36 (5 GHz)");
    r.wifiRSSI = -58;
    r.wifiNoise = -92;
    r.wifiTxRate = 866;
    r.dnsServers = {QStringLiteral("127.0.0.21"), QStringLiteral("127.0.0.41")};
    r.isConnected = true;
    r.wifiSecurity = QStringLiteral("WPA2 Personal");
    r.dnsBenchmark = NetworkDoctor::ranked(std::move(benchmark));
    return r;
}

} // namespace zelvix::NetworkDoctorSample
