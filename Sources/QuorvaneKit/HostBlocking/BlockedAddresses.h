#pragma once

#include <QStringList>

namespace zelvix {

/// The addresses the application's own packet-filter table drops, in the canonical text of
/// their family and in the order the filter lists them.
struct BlockedAddresses
{
    QStringList ipv4;
    QStringList ipv6;

    /// The IPv4 addresses, then the IPv6 ones.
    QStringList all() const { return ipv4 + ipv6; }
    bool isEmpty() const { return ipv4.isEmpty() && ipv6.isEmpty(); }
    /// These with `address` (canonical, of the family `ipv6` names) added at the end, unless
    /// it is there already.
    BlockedAddresses with(const QString& address, bool ipv6) const;
    /// These without `address`.
    BlockedAddresses without(const QString& address) const;

    friend bool operator==(const BlockedAddresses&, const BlockedAddresses&) = default;
};

} // namespace zelvix
