#include "HelperActions.h"

namespace zelvix::HelperActions {

std::optional<QString> forMethod(HelperProtocol::Method method)
{
    using Method = HelperProtocol::Method;
    switch (method) {
    case Method::purgeMemory:
        return purgeMemory;
    case Method::flushDNSCache:
        return flushDNS;
    case Method::reindexVolume:
        return reindexVolume;
    case Method::quarantineSystemPersistenceFile:
        return vaultMove;
    case Method::restoreSystemPersistenceFile:
        return vaultRestore;
    case Method::removeSystemItem:
        return removeItem;
    case Method::setBlockedAddresses:
    case Method::blockHostName:
    case Method::unblockHostName:
        return blockHosts;
    case Method::helperVersion:
        break;
    }
    return std::nullopt;
}

} // namespace zelvix::HelperActions
