#include "GuardQmlValues.h"
#include "GuardViewModel.h"

namespace zelvix {
using GuardQmlValues::listOf;
using GuardQmlValues::mapOf;
using GuardQmlValues::optionalOf;

QString GuardViewModel::selectedSubTabName() const
{
    return GuardSubTabs::rawValue(m_selectedSubTab);
}

void GuardViewModel::setSelectedSubTabName(const QString& name)
{
    if (const auto tab = GuardSubTabs::fromRawValue(name))
        setSelectedSubTab(*tab);
}

GuardScanProgressItem GuardViewModel::scanProgressValue() const
{
    return GuardScanProgressItem(m_scanProgress);
}

GuardSessionItem GuardViewModel::latestSessionValue() const
{
    return GuardSessionItem(m_latestSession);
}

QVariantList GuardViewModel::quarantinedItemsValue() const
{
    QVariantList items;
    for (const QuarantineRecord& record : m_quarantinedItems)
        items.append(mapOf(record.toJson(platform::JsonDateForm::iso8601)));
    return items;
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

QVariantList GuardViewModel::tccPermissionsValue() const
{
    return listOf(m_audits.tccPermissions);
}

QVariant GuardViewModel::dormantPermissionsReportValue() const
{
    return optionalOf(m_audits.dormantPermissionsReport);
}

QVariantList GuardViewModel::activeNetworkSocketsValue() const
{
    return listOf(m_audits.activeNetworkSockets);
}

QVariantList GuardViewModel::recentPrivacyEventsValue() const
{
    return listOf(m_audits.recentPrivacyEvents);
}

QVariantList GuardViewModel::browserExtensionsValue() const
{
    return listOf(m_audits.browserExtensions);
}

QVariantList GuardViewModel::processTreeNodesValue() const
{
    return listOf(m_audits.processTreeNodes);
}

QVariant GuardViewModel::hardeningReportValue() const
{
    return optionalOf(m_audits.hardeningReport);
}

QVariant GuardViewModel::dylibAuditResultValue() const
{
    return optionalOf(m_audits.dylibAuditResult);
}

QVariant GuardViewModel::profilesReportValue() const
{
    return optionalOf(m_audits.profilesReport);
}

QVariant GuardViewModel::networkIntegrityReportValue() const
{
    return optionalOf(m_audits.networkIntegrityReport);
}

QVariant GuardViewModel::hardwareSpyReportValue() const
{
    return optionalOf(m_audits.hardwareSpyReport);
}

GuardAlertList GuardViewModel::activeAlertsValue() const
{
    return GuardAlertList(m_audits.activeAlerts);
}

QVariantList GuardViewModel::quarantineAuditItemsValue() const
{
    return listOf(m_audits.quarantineAuditItems);
}

QVariant GuardViewModel::ransomwareAuditResultValue() const
{
    return optionalOf(m_audits.ransomwareAuditResult);
}

QVariantList GuardViewModel::usbVolumeScanResultsValue() const
{
    return listOf(m_audits.usbVolumeScanResults);
}

QVariant GuardViewModel::systemExtensionsReportValue() const
{
    return optionalOf(m_audits.systemExtensionsReport);
}

QVariant GuardViewModel::sudoersReportValue() const
{
    return optionalOf(m_audits.sudoersReport);
}

GuardIntegrityReportItem GuardViewModel::systemIntegrityReportValue() const
{
    return GuardIntegrityReportItem(m_audits.systemIntegrityReport);
}

} // namespace zelvix
