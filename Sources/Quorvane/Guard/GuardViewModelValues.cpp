#include "GuardViewModel.h"
#include "JsonWriter.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace zelvix {
namespace {

/// A record as QML reads it: a map of its coded field names, dates in ISO 8601.
QVariantMap mapOf(const platform::JsonValue& json)
{
    return QJsonDocument::fromJson(platform::JsonWriter::write(json)).object().toVariantMap();
}

QVariantMap findingMap(const GuardFinding& finding)
{
    QVariantMap map = mapOf(finding.toJson(platform::JsonDateForm::iso8601));
    map.insert(QStringLiteral("allowlistKey"), GuardFindings::allowlistKeyOf(finding));
    map.insert(QStringLiteral("isQuarantinable"), finding.isQuarantinable);
    map.insert(QStringLiteral("isActive"), GuardFindings::isActive(finding));
    return map;
}

} // namespace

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
        findings.append(findingMap(finding));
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
    return mapOf(m_shieldStatus.toJson(platform::JsonDateForm::iso8601));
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

} // namespace zelvix
