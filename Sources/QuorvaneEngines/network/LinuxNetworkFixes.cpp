/*
 * Carries out the repairs by running system tools through the injected runner, and reports each
 * outcome as a plain bool. The runner is held by reference and must outlive this object.
 */
#include "network/LinuxNetworkFixes.h"

#include "DnsCacheFlush.h"

namespace zelvix {

LinuxNetworkFixes::LinuxNetworkFixes(platform::ToolRunner& runner, std::function<bool()> networkManagerRuns)
    : m_runner(runner), m_networkManagerRuns(std::move(networkManagerRuns))
{
}

bool LinuxNetworkFixes::flushDNS()
{
    return DnsCacheFlush::run(m_runner).flushed();
}

bool LinuxNetworkFixes::renewDHCP(const QString& interfaceName)
{
    // The name becomes a tool argument in both branches below, so it is checked before either can
    // run.
    if (!isUsableInterfaceName(interfaceName))
        return false;
    // Without a callback NetworkManager counts as not running, and the renewal goes to networkctl.
    if (m_networkManagerRuns && m_networkManagerRuns())
        return runsCleanly(m_runner, QStringLiteral("/usr/bin/nmcli"),
                           {QStringLiteral("device"), QStringLiteral("reapply"), interfaceName});
    return runsCleanly(m_runner, QStringLiteral("/usr/bin/networkctl"),
                       {QStringLiteral("renew"), interfaceName});
}

bool LinuxNetworkFixes::flushARPCache()
{
    return runsCleanly(m_runner, QStringLiteral("/usr/sbin/ip"),
                       {QStringLiteral("neigh"), QStringLiteral("flush"), QStringLiteral("all")});
}

} // namespace zelvix
