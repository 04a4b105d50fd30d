#pragma once

#include "NetworkInterfaceReader.h"

namespace zelvix::platform {

/// Interface lists set by a test; `next` answers every call until changed. Counts the
/// reads of each kind, so a test sees which work a caller repeats.
class FakeNetworkInterfaceReader final : public NetworkInterfaceReader
{
public:
    std::optional<std::vector<InterfaceAddress>> next;
    int addressReads = 0;
    int counterReads = 0;

    std::optional<std::vector<InterfaceAddress>> addresses() override
    {
        ++addressReads;
        return next;
    }
    std::optional<std::vector<LinkByteCounters>> linkCounters() override
    {
        ++counterReads;
        if (!next)
            return std::nullopt;
        return countersOf(*next);
    }

    /// An up, non-loopback link entry carrying byte totals.
    static InterfaceAddress link(const QString& name, std::uint64_t rx, std::uint64_t tx)
    {
        InterfaceAddress a;
        a.interfaceName = name;
        a.isUp = true;
        a.family = InterfaceAddress::Family::link;
        a.receivedBytes = rx;
        a.sentBytes = tx;
        return a;
    }
    /// An up, non-loopback IPv4 address.
    static InterfaceAddress ipv4(const QString& name, const QString& host)
    {
        InterfaceAddress a;
        a.interfaceName = name;
        a.isUp = true;
        a.family = InterfaceAddress::Family::ipv4;
        a.numericHost = host;
        return a;
    }
};

} // namespace zelvix::platform
