#pragma once

#include "NetworkFixes.h"

namespace zelvix {

namespace platform {
class ToolRunner;
}

/// The repairs through the macOS tools: "/usr/bin/dscacheutil -flushcache" and
/// "/usr/bin/killall -HUP mDNSResponder" (either succeeding counts), "/usr/sbin/ipconfig set
/// <interface> DHCP", "/usr/sbin/arp -d -a". Absent here, so each reports failure.
class MacOSNetworkFixes final : public NetworkFixes
{
public:
    explicit MacOSNetworkFixes(platform::ToolRunner& runner);

    bool flushDNS() override;
    bool renewDHCP(const QString& interfaceName) override;
    bool flushARPCache() override;

private:
    platform::ToolRunner& m_runner;
};

} // namespace zelvix
