#pragma once

#include "network/NetworkFixes.h"

#include <memory>

namespace zelvix {

/// The repairs while the loopback-only switch (`NetworkLoopbackOverride`) holds: a lease
/// renewal talks to the network's DHCP server and an ARP flush drops the machine's real
/// neighbours, so both run nothing and give false; emptying the local resolver cache sends
/// nothing and goes to the repairs it wraps.
class LoopbackOnlyNetworkFixes final : public NetworkFixes
{
public:
    explicit LoopbackOnlyNetworkFixes(std::shared_ptr<NetworkFixes> fixes);

    bool flushDNS() override;
    bool renewDHCP(const QString& interfaceName) override;
    bool flushARPCache() override;

private:
    std::shared_ptr<NetworkFixes> m_fixes;
};

} // namespace zelvix
