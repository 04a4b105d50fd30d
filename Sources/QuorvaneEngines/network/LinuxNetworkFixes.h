#pragma once

#include "network/NetworkFixes.h"

#include <functional>

namespace zelvix {

namespace platform {
class ToolRunner;
}

/// The repairs on Linux: the system's one DNS flush (`DnsCacheFlush`, systemd-resolved);
/// "/usr/bin/nmcli device reapply <interface>" while NetworkManager runs, else
/// "/usr/bin/networkctl renew <interface>" (systemd-networkd); "/usr/sbin/ip neigh flush all",
/// which the kernel refuses to an ordinary user.
class LinuxNetworkFixes final : public NetworkFixes
{
public:
    /// `networkManagerRuns` tells whether NetworkManager owns its bus name; asked per renewal.
    LinuxNetworkFixes(platform::ToolRunner& runner, std::function<bool()> networkManagerRuns);

    bool flushDNS() override;
    bool renewDHCP(const QString& interfaceName) override;
    bool flushARPCache() override;

private:
    platform::ToolRunner& m_runner;
    std::function<bool()> m_networkManagerRuns;
};

} // namespace zelvix
