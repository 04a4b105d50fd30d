#include "HelperProtocol.h"

namespace zelvix {

const std::array<QString, HelperProtocol::methodCount>& HelperProtocol::selectors()
{
    static const std::array<QString, methodCount> names = {
        QStringLiteral("purgeMemoryWithReply:"),
        QStringLiteral("reindexVolume:reply:"),
        QStringLiteral("flushDNSCacheWithReply:"),
        QStringLiteral("helperVersionWithReply:"),
        QStringLiteral("quarantineSystemPersistenceFileWithSourcePath:destinationVaultPath:reply:"),
        QStringLiteral("restoreSystemPersistenceFileWithVaultPath:targetPath:reply:"),
        QStringLiteral("removeSystemItemAtPath:reply:"),
        QStringLiteral("setBlockedAddresses:reply:"),
        QStringLiteral("blockHostName:reply:"),
        QStringLiteral("unblockHostName:reply:"),
    };
    return names;
}

QString HelperProtocol::selector(Method method)
{
    return selectors()[size_t(method)];
}

std::optional<HelperProtocol::Method> HelperProtocol::methodForSelector(const QString& selector)
{
    const auto& names = selectors();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == selector)
            return Method(i);
    return std::nullopt;
}

int HelperProtocol::argumentCount(Method method)
{
    switch (method) {
    case Method::reindexVolume:
    case Method::removeSystemItem:
    case Method::setBlockedAddresses:
    case Method::blockHostName:
    case Method::unblockHostName:
        return 1;
    case Method::quarantineSystemPersistenceFile:
    case Method::restoreSystemPersistenceFile:
        return 2;
    default:
        return 0;
    }
}

} // namespace zelvix
