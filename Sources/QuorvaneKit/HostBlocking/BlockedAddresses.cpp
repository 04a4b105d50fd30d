#include "BlockedAddresses.h"

namespace zelvix {

BlockedAddresses BlockedAddresses::with(const QString& address, bool ipv6) const
{
    BlockedAddresses next = *this;
    QStringList& family = ipv6 ? next.ipv6 : next.ipv4;
    if (!family.contains(address))
        family.append(address);
    return next;
}

BlockedAddresses BlockedAddresses::without(const QString& address) const
{
    BlockedAddresses next = *this;
    next.ipv4.removeAll(address);
    next.ipv6.removeAll(address);
    return next;
}

} // namespace zelvix
