#pragma once

#include "HostPaths.h"
#include "NetworkConfigurationReader.h"

namespace zelvix::platform {

/// Gateway and its interface from the kernel's routing table, /proc/net/route (the default
/// route through a gateway with the lowest metric; the first of equals); resolvers from
/// /etc/resolv.conf, or, when that names only the local systemd-resolved stub (127.0.0.53),
/// from the upstream list in /run/systemd/resolve/resolv.conf.
class LinuxNetworkConfigurationReader final : public NetworkConfigurationReader
{
public:
    explicit LinuxNetworkConfigurationReader(HostPaths paths = HostPaths());
    std::optional<QString> defaultGateway() override;
    /// Both absent when there is no default route through a gateway.
    DefaultRoute defaultRoute();
    QStringList dnsServers() override;

private:
    QStringList nameservers(const QString& logicalPath) const;

    HostPaths m_paths;
};

} // namespace zelvix::platform
