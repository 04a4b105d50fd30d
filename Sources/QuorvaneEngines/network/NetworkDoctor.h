#pragma once

#include "network/DNSResolverTable.h"
#include "HostPaths.h"
#include "NetworkConfigurationReader.h"
#include "network/NetworkDoctorService.h"
#include "network/NetworkFixes.h"
#include "network/PingCommand.h"
#include "network/WiFiDetails.h"

#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

namespace zelvix {

namespace platform {
class ToolRunner;
class WiFiInterfaceReader;
} // namespace platform

/// The network diagnosis and repairs over injected sources: the default route, seven
/// concurrent measurements (the gateway ping, five resolver pings, the Wi-Fi link) and the
/// name servers, ranked into one report; the repairs go to a `NetworkFixes`. Keeps no state
/// between calls; must outlive the diagnoses it started.
class NetworkDoctor final : public NetworkDoctorService
{
public:
    /// Where the measurements come from.
    struct Sources
    {
        /// Runs the pings. Required.
        platform::ToolRunner* runner = nullptr;
        PingCommand ping = PingCommand::iputils();
        /// The default route's gateway and interface. Blocking.
        std::function<platform::DefaultRoute()> defaultRoute;
        /// Where "/etc/resolv.conf" is read.
        platform::HostPaths paths;
        /// The default Wi-Fi interface; none means `otherWiFi` is asked at once.
        platform::WiFiInterfaceReader* wifi = nullptr;
        /// The current Wi-Fi network when the interface tells nothing; none on this system
        /// (a Mac's system profiler is `MacNetworkDoctorSources`).
        std::function<WiFiDetails()> otherWiFi;
        std::shared_ptr<NetworkFixes> fixes;
        DNSResolverTable resolvers = DNSResolverTable::publicAddresses();
        /// Pings reach loopback addresses only; any other target gives no latency unasked.
        bool pingLoopbackOnly = false;

        /// This Linux host: iputils ping, /proc/net/route, nl80211 and NetworkManager, the
        /// Linux repairs. With `loopbackOnly` the resolvers are the loopback stand-ins,
        /// pings reach loopback only, and the lease renewal and ARP flush run nothing
        /// (`LoopbackOnlyNetworkFixes`).
        static Sources linuxHost(bool loopbackOnly);
    };

    explicit NetworkDoctor(Sources sources);
    ~NetworkDoctor() override;

    QFuture<NetworkDoctorReport> runDiagnostics() override;
    bool flushDNS() override;
    bool renewDHCP(const QString& interfaceName) override;
    bool flushARPCache() override;

    /// One whole diagnosis on the calling thread (`runDiagnostics` runs it on the pool).
    NetworkDoctorReport diagnose() const;

    /// The average of two echo requests to `host` in milliseconds. Nothing runs for an absent
    /// or empty host, a host that is not a literal IPv4 or IPv6 address, or, on loopback only,
    /// one that is not a loopback address. Blocking.
    std::optional<double> measurePing(const std::optional<QString>& host) const;
    platform::DefaultRoute getGatewayAndInterface() const;
    /// The name servers of "/etc/resolv.conf"; empty when it cannot be read as UTF-8 text.
    QStringList getDNSServers() const;
    /// The Wi-Fi interface's link when it tells a signal, a rate or a name; else what
    /// `otherWiFi` tells; else nothing.
    WiFiDetails parseWiFiDetails() const;

    /// The entries sorted by latency, absent as 9999 ms; equal keys keep their order.
    static std::vector<DNSServerBenchmarkItem> ranked(std::vector<DNSServerBenchmarkItem> items);

private:
    Sources m_sources;
    /// The measurements' own threads, so that all seven run at once however busy the shared
    /// pool is. They never wait on anything, so they cannot starve each other.
    std::unique_ptr<QThreadPool> m_measurements;
};

} // namespace zelvix
