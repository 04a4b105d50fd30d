/*
 * Wraps the controller's state in the item and list types handed out for display. Each getter
 * builds its value from the current member when called and changes nothing, so a value read
 * earlier does not follow later changes.
 */
#include "GuardViewModel.h"

namespace zelvix {

GuardScanProgressItem GuardViewModel::scanProgressValue() const
{
    return GuardScanProgressItem(m_scanProgress);
}

// Hands over the optional itself, so the case of no session yet is left to the item type.
GuardSessionItem GuardViewModel::latestSessionValue() const
{
    return GuardSessionItem(m_latestSession);
}

GuardVaultList GuardViewModel::quarantinedItemsValue() const
{
    return GuardVaultList(m_quarantinedItems);
}

GuardShieldStatusItem GuardViewModel::shieldStatusValue() const
{
    // Whether the ransomware watch is partial is asked of the live watch at each read, as it is
    // not taken from m_shieldStatus. That is why syncRansomwareWatch emits shieldStatusChanged
    // after a restart. A null live watch counts as not partial.
    return GuardShieldStatusItem(m_shieldStatus, m_environment.liveWatch &&
                                                     m_environment.liveWatch->isRansomwareWatchPartial());
}

GuardBaselineItem GuardViewModel::activeBaselineValue() const
{
    return GuardBaselineItem(m_activeBaseline);
}

GuardDiffReportItem GuardViewModel::baselineDiffReportValue() const
{
    return GuardDiffReportItem(m_baselineDiffReport);
}

GuardTCCPermissionList GuardViewModel::tccPermissionsValue() const
{
    return GuardTCCPermissionList(m_audits.tccPermissions);
}

GuardDormantReportItem GuardViewModel::dormantPermissionsReportValue() const
{
    return GuardDormantReportItem(m_audits.dormantPermissionsReport);
}

GuardNetworkSocketList GuardViewModel::activeNetworkSocketsValue() const
{
    return GuardNetworkSocketList(m_audits.activeNetworkSockets);
}

GuardPrivacyEventList GuardViewModel::recentPrivacyEventsValue() const
{
    return GuardPrivacyEventList(m_audits.recentPrivacyEvents);
}

GuardProcessNodeList GuardViewModel::processTreeNodesValue() const
{
    return GuardProcessNodeList(m_audits.processTreeNodes);
}

GuardAlertList GuardViewModel::activeAlertsValue() const
{
    return GuardAlertList(m_audits.activeAlerts);
}


} // namespace zelvix
