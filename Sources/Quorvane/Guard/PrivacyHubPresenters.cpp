#include "PrivacyHubPresenters.h"

#include "BrowserExtensionsPresenter.h"
#include "HardwareSentinelPresenter.h"
#include "PrivacyHubBadges.h"
#include "PrivacyHubMaps.h"
#include "PrivacyHubRecords.h"
#include "TCCPermissionsPresenter.h"
#include "USBVolumesPresenter.h"

#include <QLocale>

namespace zelvix {
namespace {

using PrivacyHubMaps::optional;

} // namespace

PrivacyHubPresenters::PrivacyHubPresenters(QObject* parent) : QObject(parent) {}

QVariantMap PrivacyHubPresenters::signatureLabel(const QString& status) const
{
    return PrivacyHubMaps::signature(PrivacyHubBadges::signatureLabel(
        CodeSignStatuses::fromRawValue(status).value_or(CodeSignStatus::unsigned_)));
}

QVariantMap PrivacyHubPresenters::severityBadge(const QString& severity) const
{
    const SeverityBadge badge = PrivacyHubBadges::severityBadge(
        ThreatSeverities::fromRawValue(severity).value_or(ThreatSeverity::info));
    return PrivacyHubMaps::severity(badge);
}

QVariantList PrivacyHubPresenters::hardwareTiles(bool isMicActive, bool isCameraActive) const
{
    QVariantList list;
    for (const CaptureDeviceTile& tile : HardwareSentinelPresenter::tiles(isMicActive, isCameraActive)) {
        list.append(QVariantMap{
            {QStringLiteral("icon"), tile.icon},
            {QStringLiteral("title"), tile.title},
            {QStringLiteral("stateText"), tile.stateText},
            {QStringLiteral("inUse"), tile.inUse},
            {QStringLiteral("iconColor"), Tints::color(tile.iconTint)},
            {QStringLiteral("dotColor"), Tints::color(tile.dotTint)},
            {QStringLiteral("stateColor"), Tints::color(tile.stateTint)},
        });
    }
    return list;
}

QVariantList PrivacyHubPresenters::privacyEventRows(const QVariant& events) const
{
    QVariantList list;
    for (const PrivacyEventRow& row :
         HardwareSentinelPresenter::rows(PrivacyHubRecords::privacyEvents(events), QLocale())) {
        list.append(QVariantMap{
            {QStringLiteral("icon"), row.icon},
            {QStringLiteral("iconColor"), Tints::color(row.iconTint)},
            {QStringLiteral("processName"), row.processName},
            {QStringLiteral("detailText"), row.detailText},
            {QStringLiteral("badgeText"), row.badgeText},
            {QStringLiteral("isActive"), row.isActive},
        });
    }
    return list;
}

QVariantMap PrivacyHubPresenters::tccPermissionsSection(bool needsFullDiskAccess,
                                                        const QVariant& dormantReport,
                                                        const QVariant& permissions) const
{
    const TCCPermissionsSectionContent content = TCCPermissionsPresenter::content(
        needsFullDiskAccess, PrivacyHubRecords::dormantPermissionsReport(dormantReport),
        PrivacyHubRecords::tccPermissions(permissions));
    QVariantList dormantRows;
    for (const DormantPermissionRow& row : content.dormantRows) {
        dormantRows.append(QVariantMap{
            {QStringLiteral("id"), row.id},
            {QStringLiteral("icon"), row.icon},
            {QStringLiteral("appName"), row.appName},
            {QStringLiteral("daysText"), row.daysText},
            {QStringLiteral("serviceLabel"), row.serviceLabel},
            {QStringLiteral("canRevoke"), row.canRevoke},
        });
    }
    QVariantList rows;
    for (const TCCGrantRow& row : content.rows) {
        rows.append(QVariantMap{
            {QStringLiteral("id"), row.id},
            {QStringLiteral("icon"), row.icon},
            {QStringLiteral("iconColor"), Tints::color(row.iconTint)},
            {QStringLiteral("clientIdentifier"), row.clientIdentifier},
            {QStringLiteral("isSuspicious"), row.isSuspicious},
            {QStringLiteral("serviceLabel"), row.serviceLabel},
            {QStringLiteral("reason"), optional(row.reason)},
            {QStringLiteral("signature"), PrivacyHubMaps::signature(row.signature)},
            {QStringLiteral("service"), row.serviceCaseName},
            {QStringLiteral("canReset"), row.canReset},
        });
    }
    return {
        {QStringLiteral("showsFullDiskAccessNotice"), content.showsFullDiskAccessNotice},
        {QStringLiteral("dormantTitle"), optional(content.dormantTitle)},
        {QStringLiteral("dormantRows"), dormantRows},
        {QStringLiteral("title"), content.title},
        {QStringLiteral("rows"), rows},
        {QStringLiteral("showsPlaceholder"), content.showsPlaceholder},
    };
}

QVariantMap PrivacyHubPresenters::browserExtensionsSection(const QVariant& extensions, bool isScanning) const
{
    const BrowserExtensionsSectionContent content =
        BrowserExtensionsPresenter::content(PrivacyHubRecords::browserExtensions(extensions), isScanning);
    QVariantList cards;
    for (const BrowserExtensionCard& card : content.cards) {
        cards.append(QVariantMap{
            {QStringLiteral("icon"), card.icon},
            {QStringLiteral("iconColor"), Tints::color(card.iconTint)},
            {QStringLiteral("name"), card.name},
            {QStringLiteral("versionText"), card.versionText},
            {QStringLiteral("browserLabel"), card.browserLabel},
            {QStringLiteral("isSuspicious"), card.isSuspicious},
            {QStringLiteral("description"), optional(card.description)},
            {QStringLiteral("showsPermissionRow"), card.showsPermissionRow},
            {QStringLiteral("hasFullWebAccess"), card.hasFullWebAccess},
            {QStringLiteral("permissionChips"), card.permissionChips},
            {QStringLiteral("morePermissionsText"), optional(card.morePermissionsText)},
            {QStringLiteral("reasons"), card.reasons},
            {QStringLiteral("directoryPath"), card.directoryPath},
        });
    }
    return {
        {QStringLiteral("title"), content.title},
        {QStringLiteral("isScanning"), content.isScanning},
        {QStringLiteral("cards"), cards},
        {QStringLiteral("emptyText"), content.emptyText},
    };
}

QVariantList PrivacyHubPresenters::usbVolumeCards(const QVariant& results) const
{
    QVariantList list;
    for (const USBVolumeCard& card :
         USBVolumesPresenter::cards(PrivacyHubRecords::usbVolumeScanResults(results))) {
        QVariantList threats;
        for (const USBThreatLine& threat : card.threats) {
            threats.append(QVariantMap{{QStringLiteral("fileName"), threat.fileName},
                                       {QStringLiteral("description"), threat.description}});
        }
        list.append(QVariantMap{
            {QStringLiteral("icon"), card.icon},
            {QStringLiteral("iconColor"), Tints::color(card.iconTint)},
            {QStringLiteral("volumeName"), card.volumeName},
            {QStringLiteral("badgeText"), card.badgeText},
            {QStringLiteral("badgeColor"), Tints::color(card.badgeTint)},
            {QStringLiteral("hasThreats"), card.hasThreats},
            {QStringLiteral("threats"), threats},
        });
    }
    return list;
}

} // namespace zelvix
