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

QVariantMap GuardViewModel::scanProgressValue() const
{
    return {
        {QStringLiteral("phase"), ScanPhases::rawValue(m_scanProgress.phase())},
        {QStringLiteral("currentItemName"), m_scanProgress.currentItemName()},
        {QStringLiteral("scannedCount"), m_scanProgress.scannedCount()},
        {QStringLiteral("totalEstimated"), m_scanProgress.totalEstimated()},
        {QStringLiteral("progressFraction"), m_scanProgress.progressFraction()},
    };
}

QVariant GuardViewModel::latestSessionValue() const
{
    if (!m_latestSession)
        return {};
    QVariantMap map = mapOf(m_latestSession->toJson(platform::JsonDateForm::iso8601));
    QVariantList findings;
    for (const GuardFinding& finding : m_latestSession->findings)
        findings.append(GuardQmlValues::of(finding));
    map.insert(QStringLiteral("findings"), findings);
    return map;
}

QVariantList GuardViewModel::quarantinedItemsValue() const
{
    QVariantList items;
    for (const QuarantineRecord& record : m_quarantinedItems)
        items.append(mapOf(record.toJson(platform::JsonDateForm::iso8601)));
    return items;
}

QVariantMap GuardViewModel::shieldStatusValue() const
{
    QVariantMap status = mapOf(m_shieldStatus.toJson(platform::JsonDateForm::iso8601));
    status.insert(QStringLiteral("isRansomwareWatchPartial"),
                  m_environment.liveWatch && m_environment.liveWatch->isRansomwareWatchPartial());
    return status;
}

QVariant GuardViewModel::alertMessageValue() const
{
    return m_alertMessage ? QVariant(*m_alertMessage) : QVariant();
}

QVariant GuardViewModel::activeBaselineValue() const
{
    return m_activeBaseline ? QVariant(mapOf(m_activeBaseline->toJson())) : QVariant();
}

QVariant GuardViewModel::baselineDiffReportValue() const
{
    if (!m_baselineDiffReport)
        return {};
    QVariantMap map = mapOf(m_baselineDiffReport->toJson());
    map.insert(QStringLiteral("hasChanges"), m_baselineDiffReport->hasChanges());
    map.insert(QStringLiteral("summary"), m_baselineDiffReport->summary());
    return map;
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

QVariantList GuardViewModel::activeAlertsValue() const
{
    return listOf(m_audits.activeAlerts);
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

QVariant GuardViewModel::systemIntegrityReportValue() const
{
    return optionalOf(m_audits.systemIntegrityReport);
}

} // namespace zelvix
