#pragma once

#include "network/DNSServerBenchmarkItem.h"

#include <QString>

#include <vector>

namespace zelvix {

/// The five public DNS resolvers the network doctor measures, in the table's order
/// (Cloudflare, Google, Quad9, Cisco OpenDNS, AdGuard), with the addresses it pings.
/// The order also breaks ties in the ranking.
struct DNSResolverTable
{
    QString cloudflare;
    QString google;
    QString quad9;
    QString openDNS;
    QString adGuard;

    /// The services' public IPv4 addresses.
    static DNSResolverTable publicAddresses();
    /// 127.0.0.2 to 127.0.0.6, in the table's order: stand-ins on this machine, for tests,
    /// screenshots and any run that may not leave it.
    static DNSResolverTable loopbackAddresses();

    /// The five entries in the table's order, without latencies.
    std::vector<DNSServerBenchmarkItem> entries() const;
};

} // namespace zelvix
