/*
 * Carries out the network repairs by running macOS command-line tools through the given runner,
 * and reports each as a plain success or failure.
 */
#include "MacOSNetworkFixes.h"

namespace zelvix {

MacOSNetworkFixes::MacOSNetworkFixes(platform::ToolRunner& runner) : m_runner(runner) {}

bool MacOSNetworkFixes::flushDNS()
{
    // Both always run; either one that worked has emptied a cache.
    const bool directoryCache =
        runsCleanly(m_runner, QStringLiteral("/usr/bin/dscacheutil"), {QStringLiteral("-flushcache")});
    // Stored in its own variable because joining the two calls directly with || would skip this
    // one whenever the first succeeded.
    const bool responder = runsCleanly(m_runner, QStringLiteral("/usr/bin/killall"),
                                       {QStringLiteral("-HUP"), QStringLiteral("mDNSResponder")});
    return directoryCache || responder;
}

bool MacOSNetworkFixes::renewDHCP(const QString& interfaceName)
{
    // The name becomes a tool argument, so it is checked before anything is started; a rejected
    // name counts as a failed repair.
    if (!isUsableInterfaceName(interfaceName))
        return false;
    return runsCleanly(m_runner, QStringLiteral("/usr/sbin/ipconfig"),
                       {QStringLiteral("set"), interfaceName, QStringLiteral("DHCP")});
}

bool MacOSNetworkFixes::flushARPCache()
{
    return runsCleanly(m_runner, QStringLiteral("/usr/sbin/arp"),
                       {QStringLiteral("-d"), QStringLiteral("-a")});
}

} // namespace zelvix
