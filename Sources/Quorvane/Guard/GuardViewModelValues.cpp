#include "GuardViewModel.h"

namespace zelvix {

GuardScanProgressItem GuardViewModel::scanProgressValue() const
{
    return GuardScanProgressItem(m_scanProgress);
}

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
    return GuardShieldStatusItem(m_shieldStatus, m_environment.liveWatch &&
                                                     m_environment.liveWatch->isRansomwareWatchPartial());
}

QString GuardViewModel::alertMessageValue() const
{
    return m_alertMessage.value_or(QString());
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

GuardBrowserExtensionList GuardViewModel::browserExtensionsValue() const
{
    return GuardBrowserExtensionList(m_audits.browserExtensions);
}

GuardProcessNodeList GuardViewModel::processTreeNodesValue() const
{
    return GuardProcessNodeList(m_audits.processTreeNodes);
}

GuardHardeningReportItem GuardViewModel::hardeningReportValue() const
{
    return GuardHardeningReportItem(m_audits.hardeningReport);
}

GuardDylibAuditItem GuardViewModel::dylibAuditResultValue() const
{
    return GuardDylibAuditItem(m_audits.dylibAuditResult);
}

GuardProfilesReportItem GuardViewModel::profilesReportValue() const
{
    return GuardProfilesReportItem(m_audits.profilesReport);
}

GuardNetworkIntegrityItem GuardViewModel::networkIntegrityReportValue() const
{
    return GuardNetworkIntegrityItem(m_audits.networkIntegrityReport);
}

GuardHardwareSpyItem GuardViewModel::hardwareSpyReportValue() const
{
    return GuardHardwareSpyItem(m_audits.hardwareSpyReport);
}

GuardAlertList GuardViewModel::activeAlertsValue() const
{
    return GuardAlertList(m_audits.activeAlerts);
}

GuardQuarantineAuditList GuardViewModel::quarantineAuditItemsValue() const
{
    return GuardQuarantineAuditList(m_audits.quarantineAuditItems);
}

GuardRansomwareAuditItem GuardViewModel::ransomwareAuditResultValue() const
{
    return GuardRansomwareAuditItem(m_audits.ransomwareAuditResult);
}

GuardUSBVolumeList GuardViewModel::usbVolumeScanResultsValue() const
{
    return GuardUSBVolumeList(m_audits.usbVolumeScanResults);
}

GuardSystemExtensionsItem GuardViewModel::systemExtensionsReportValue() const
{
    return GuardSystemExtensionsItem(m_audits.systemExtensionsReport);
}

GuardSudoersReportItem GuardViewModel::sudoersReportValue() const
{
    return GuardSudoersReportItem(m_audits.sudoersReport);
}

GuardIntegrityReportItem GuardViewModel::systemIntegrityReportValue() const
{
    return GuardIntegrityReportItem(m_audits.systemIntegrityReport);
}

} // namespace zelvix
