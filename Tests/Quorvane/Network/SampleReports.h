#pragma once

#include "network/DNSResolverTable.h"
#include "network/NetworkDoctor.h"
#include "network/NetworkDoctorReport.h"
#include "NetworkDoctorSample.h"

namespace zelvix::test {

/// The sample laptop on Wi-Fi with loopback resolvers that all answered but one, latencies at
/// the colour thresholds, and a network name that looks like markup.
inline NetworkDoctorReport wifiReport()
{
    NetworkDoctorReport r = NetworkDoctorSample::wifiReport(DNSResolverTable::loopbackAddresses(),
                                                            {12.5, 19.9, 60.0, 130.25, std::nullopt});
    r.gatewayPingMs = 3.25;
    r.wifiSSID = QStringLiteral("<b>Dom</b>");
    r.wifiPHYMode = QStringLiteral("802.11ac (Wi-Fi 5)");
    return r;
}

/// A desktop on a cable: no Wi-Fi values, one resolver answered.
inline NetworkDoctorReport wiredReport()
{
    std::vector<DNSServerBenchmarkItem> benchmark = DNSResolverTable::loopbackAddresses().entries();
    benchmark[2].latencyMs = 24.0;
    NetworkDoctorReport r;
    r.gatewayIP = QStringLiteral("127.0.0.11");
    r.gatewayPingMs = 0.5;
    r.activeInterface = QStringLiteral("eth0");
    r.dnsServers = {QStringLiteral("127.0.0.11")};
    r.isConnected = true;
    r.dnsBenchmark = NetworkDoctor::ranked(std::move(benchmark));
    return r;
}

/// No route, no name servers, no answers at all.
inline NetworkDoctorReport silentReport()
{
    NetworkDoctorReport r;
    r.dnsBenchmark = DNSResolverTable::loopbackAddresses().entries();
    return r;
}

} // namespace zelvix::test
