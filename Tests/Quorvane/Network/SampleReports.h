#pragma once

#include "DNSResolverTable.h"
#include "NetworkDoctor.h"
#include "NetworkDoctorReport.h"

namespace zelvix::test {

/// A laptop on Wi-Fi whose resolvers all answered but one.
inline NetworkDoctorReport wifiReport()
{
    std::vector<DNSServerBenchmarkItem> benchmark = DNSResolverTable::loopbackAddresses().entries();
    const std::optional<double> latencies[] = {12.5, 19.9, 60.0, 130.25, std::nullopt};
    for (std::size_t i = 0; i < benchmark.size(); ++i)
        benchmark[i].latencyMs = latencies[i];
    NetworkDoctorReport r;
    r.gatewayIP = QStringLiteral("192.168.1.1");
    r.gatewayPingMs = 3.25;
    r.cloudflarePingMs = latencies[0];
    r.googlePingMs = latencies[1];
    r.activeInterface = QStringLiteral("wlp2s0");
    r.wifiSSID = QStringLiteral("<b>Dom</b>");
    r.wifiPHYMode = QStringLiteral("802.11ac (Wi-Fi 5)");
    r.wifiChannel = QStringLiteral("36 (5 GHz)");
    r.wifiRSSI = -58;
    r.wifiNoise = -92;
    r.wifiTxRate = 866;
    r.dnsServers = {QStringLiteral("192.168.1.1"), QStringLiteral("1.1.1.1")};
    r.isConnected = true;
    r.wifiSecurity = QStringLiteral("WPA2 Personal");
    r.dnsBenchmark = NetworkDoctor::ranked(std::move(benchmark));
    return r;
}

/// A desktop on a cable: no Wi-Fi values, one resolver answered.
inline NetworkDoctorReport wiredReport()
{
    std::vector<DNSServerBenchmarkItem> benchmark = DNSResolverTable::loopbackAddresses().entries();
    benchmark[2].latencyMs = 24.0;
    NetworkDoctorReport r;
    r.gatewayIP = QStringLiteral("10.0.0.1");
    r.gatewayPingMs = 0.5;
    r.activeInterface = QStringLiteral("eth0");
    r.dnsServers = {QStringLiteral("10.0.0.1")};
    r.isConnected = true;
    r.dnsBenchmark = NetworkDoctor::ranked(std::move(benchmark));
    return r;
}

/// No route, no name servers, no answers at all.
inline NetworkDoctorReport silentReport()
{
    NetworkDoctorReport r;
    r.activeInterface = QStringLiteral("en0");
    r.dnsBenchmark = DNSResolverTable::loopbackAddresses().entries();
    return r;
}

} // namespace zelvix::test
