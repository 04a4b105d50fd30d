/*
 * Lets the DNS flush through to the wrapped repairs and refuses the other two; with nothing
 * wrapped, the flush gives false too.
 */
#include "network/LoopbackOnlyNetworkFixes.h"

namespace zelvix {

LoopbackOnlyNetworkFixes::LoopbackOnlyNetworkFixes(std::shared_ptr<NetworkFixes> fixes)
    : m_fixes(std::move(fixes))
{
}

bool LoopbackOnlyNetworkFixes::flushDNS()
{
    return m_fixes && m_fixes->flushDNS();
}

bool LoopbackOnlyNetworkFixes::renewDHCP(const QString&)
{
    return false;
}

bool LoopbackOnlyNetworkFixes::flushARPCache()
{
    return false;
}

} // namespace zelvix
