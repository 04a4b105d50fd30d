#pragma once

#include "LinkByteCounters.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace zelvix::platform {

/// One entry of the interface address list: an address of an interface, or the
/// interface's link-layer entry, which carries its byte counters.
struct InterfaceAddress
{
    enum class Family { ipv4, ipv6, link, other };

    QString interfaceName;
    bool isUp = false;
    bool isLoopback = false;
    /// The link is up and carrying traffic (IFF_RUNNING).
    bool isRunning = false;
    Family family = Family::other;
    /// The address as numeric host text (IPv4 and IPv6 entries).
    QString numericHost;
    /// Received and sent byte totals (link entries that carry statistics).
    std::optional<std::uint64_t> receivedBytes;
    std::optional<std::uint64_t> sentBytes;
};

/// Lists the interface addresses, in the system's order. Any thread.
class NetworkInterfaceReader
{
public:
    virtual ~NetworkInterfaceReader() = default;
    /// Absent when the list cannot be read.
    virtual std::optional<std::vector<InterfaceAddress>> addresses() = 0;
    /// The byte totals of every interface, for a rate sampled every few seconds. The
    /// default takes them from `addresses`; a reader with a cheaper source of the
    /// counters alone answers from it. Absent when they cannot be read.
    virtual std::optional<std::vector<LinkByteCounters>> linkCounters()
    {
        const auto list = addresses();
        if (!list)
            return std::nullopt;
        return countersOf(*list);
    }

    /// The link entries of an address list that carry both totals, in its order.
    static std::vector<LinkByteCounters> countersOf(const std::vector<InterfaceAddress>& list)
    {
        std::vector<LinkByteCounters> counters;
        for (const InterfaceAddress& a : list) {
            if (a.family != InterfaceAddress::Family::link || !a.receivedBytes || !a.sentBytes)
                continue;
            counters.push_back({a.interfaceName, a.isUp, a.isLoopback, *a.receivedBytes, *a.sentBytes});
        }
        return counters;
    }

    static NetworkInterfaceReader& system();
};

} // namespace zelvix::platform
