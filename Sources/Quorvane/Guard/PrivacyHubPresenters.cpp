#include "PrivacyHubPresenters.h"

#include "BrowserExtensionsPresenter.h"
#include "DNSIntegrityPresenter.h"
#include "HardwareSentinelPresenter.h"
#include "NetworkConnectionsPresenter.h"
#include "PrivacyHubBadges.h"
#include "PrivacyHubMaps.h"
#include "ProcessTreePresenter.h"
#include "ProcessVisibility.h"
#include "TCCPermissionsPresenter.h"
#include "USBVolumesPresenter.h"

#include <QLocale>

namespace zelvix {
namespace {

using PrivacyHubMaps::optional;

QVariantList badgeList(const QList<HubStat>& badges)
{
    QVariantList list;
    for (const HubStat& badge : badges) {
        list.append(QVariantMap{
            {QStringLiteral("icon"), badge.icon},
            {QStringLiteral("value"), badge.value},
            {QStringLiteral("label"), badge.label},
            {QStringLiteral("color"), Tints::color(badge.tint)},
        });
    }
    return list;
}

QVariantMap connectionCardMap(const NetworkConnectionCard& card)
{
    return {
        {QStringLiteral("id"), card.id},
        {QStringLiteral("isSuspicious"), card.isSuspicious},
        {QStringLiteral("icon"), card.icon},
        {QStringLiteral("verdictColor"), Tints::color(card.verdictTint)},
        {QStringLiteral("verdictLabel"), card.verdictLabel},
        {QStringLiteral("processName"), card.processName},
        {QStringLiteral("pidText"), card.pidText},
        {QStringLiteral("protocolText"), card.protocolText},
        {QStringLiteral("protocolColor"), Tints::color(card.protocolTint)},
        {QStringLiteral("localText"), card.localText},
        {QStringLiteral("remoteText"), optional(card.remoteText)},
        {QStringLiteral("remoteColor"), Tints::color(card.remoteTint)},
        {QStringLiteral("stateText"), card.stateText},
        {QStringLiteral("blockHost"), optional(card.blockHost)},
        {QStringLiteral("blockToolTip"), card.blockToolTip},
        {QStringLiteral("executablePath"), card.executablePath},
        {QStringLiteral("signature"), PrivacyHubMaps::signature(card.signature)},
        {QStringLiteral("reason"), optional(card.reason)},
    };
}

QVariantMap processCardMap(const ProcessCard& card)
{
    return {
        {QStringLiteral("pid"), card.pid},
        {QStringLiteral("name"), card.name},
        {QStringLiteral("pidText"), card.pidText},
        {QStringLiteral("isSuspicious"), card.isSuspicious},
        {QStringLiteral("icon"), card.icon},
        {QStringLiteral("iconColor"), Tints::color(card.iconTint)},
        {QStringLiteral("pathText"), card.pathText},
        {QStringLiteral("hasPath"), card.hasPath},
        {QStringLiteral("showsUsage"), card.showsUsage},
        {QStringLiteral("cpuText"), optional(card.cpuText)},
        {QStringLiteral("cpuColor"), Tints::color(card.cpuTint)},
        {QStringLiteral("memoryText"), optional(card.memoryText)},
        {QStringLiteral("memoryColor"), Tints::color(card.memoryTint)},
        {QStringLiteral("parentText"), optional(card.parentText)},
        {QStringLiteral("signature"), PrivacyHubMaps::signature(card.signature)},
        {QStringLiteral("signatureOpacity"), card.signatureOpacity},
        {QStringLiteral("reasons"), card.reasons},
        {QStringLiteral("argumentsText"), optional(card.argumentsText)},
    };
}

QString listStateName(ProcessTreeContent::ListState state)
{
    switch (state) {
    case ProcessTreeContent::ListState::empty:
        return QStringLiteral("empty");
    case ProcessTreeContent::ListState::noSuspicious:
        return QStringLiteral("noSuspicious");
    case ProcessTreeContent::ListState::cards:
        break;
    }
    return QStringLiteral("cards");
}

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

QVariantList PrivacyHubPresenters::hardwareTiles(bool isMicActive, bool isCameraActive,
                                                 const GuardHardwareSpyItem& hardwareSpyReport) const
{
    const std::optional<HardwareSpyReport>& report = hardwareSpyReport.record();
    const auto names = [&](QStringList HardwareSpyReport::*devices) -> std::optional<QStringList> {
        if (!report)
            return std::nullopt;
        return (*report).*devices;
    };
    QVariantList list;
    for (const CaptureDeviceTile& tile : HardwareSentinelPresenter::tiles(
             isMicActive, isCameraActive, names(&HardwareSpyReport::connectedMicrophones),
             names(&HardwareSpyReport::connectedCameras))) {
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

QVariantList PrivacyHubPresenters::privacyEventRows(const GuardPrivacyEventList& events) const
{
    QVariantList list;
    for (const PrivacyEventRow& row :
         HardwareSentinelPresenter::rows(events.records(), QLocale())) {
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
                                                        const GuardDormantReportItem& dormantReport,
                                                        const GuardTCCPermissionList& permissions) const
{
    const TCCPermissionsSectionContent content = TCCPermissionsPresenter::content(
        needsFullDiskAccess, dormantReport.record(),
        permissions.records());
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

QVariantMap PrivacyHubPresenters::browserExtensionsSection(const GuardBrowserExtensionList& extensions, bool isScanning) const
{
    const BrowserExtensionsSectionContent content =
        BrowserExtensionsPresenter::content(extensions.records(), isScanning);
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

QVariantList PrivacyHubPresenters::usbVolumeCards(const GuardUSBVolumeList& results) const
{
    QVariantList list;
    for (const USBVolumeCard& card :
         USBVolumesPresenter::cards(results.records())) {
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

QVariantMap PrivacyHubPresenters::dnsIntegritySection(const GuardNetworkIntegrityItem& report, bool isFlushing) const
{
    const DNSIntegrityContent content =
        DNSIntegrityPresenter::content(report.record(), isFlushing);
    QVariantList threats;
    for (const DNSThreatCard& threat : content.threats) {
        threats.append(QVariantMap{
            {QStringLiteral("id"), threat.id},
            {QStringLiteral("title"), threat.title},
            {QStringLiteral("details"), threat.details},
            {QStringLiteral("severity"), PrivacyHubMaps::severity(threat.severity)},
        });
    }
    return {
        {QStringLiteral("statusLine"), optional(content.statusLine)},
        {QStringLiteral("resolvers"), content.resolvers},
        {QStringLiteral("showsResolvers"), content.showsResolvers},
        {QStringLiteral("threats"), threats},
        {QStringLiteral("showsCleanCard"), content.showsCleanCard},
        {QStringLiteral("isFlushing"), content.isFlushing},
    };
}

QVariantMap PrivacyHubPresenters::networkSection(const GuardNetworkSocketList& sockets, bool isLoading) const
{
    const NetworkConnectionsContent content =
        NetworkConnectionsPresenter::content(sockets.records(), isLoading,
                                             platform::ProcessVisibility::seesEveryUser());
    QVariantList cards;
    for (const NetworkConnectionCard& card : content.cards)
        cards.append(connectionCardMap(card));
    return {
        {QStringLiteral("title"), content.title},
        {QStringLiteral("isLoading"), content.isLoading},
        {QStringLiteral("badges"), badgeList(content.badges)},
        {QStringLiteral("cards"), cards},
        {QStringLiteral("emptyText"), content.emptyText},
        {QStringLiteral("notExaminedText"), optional(content.notExaminedText)},
    };
}

QVariantMap PrivacyHubPresenters::processTreeSection(const GuardProcessNodeList& nodes, bool isLoading,
                                                     bool showOnlySuspicious) const
{
    const ProcessTreeContent content =
        ProcessTreePresenter::content(nodes.records(), isLoading,
                                      showOnlySuspicious, platform::ProcessVisibility::seesEveryUser());
    QVariantList cards;
    for (const ProcessCard& card : content.cards)
        cards.append(processCardMap(card));
    return {
        {QStringLiteral("title"), content.title},
        {QStringLiteral("isLoading"), content.isLoading},
        {QStringLiteral("badges"), badgeList(content.badges)},
        {QStringLiteral("totalMemoryText"), optional(content.totalMemoryText)},
        {QStringLiteral("filter"), QVariantMap{{QStringLiteral("icon"), content.filterIcon},
                                               {QStringLiteral("text"), content.filterText},
                                               {QStringLiteral("on"), content.filterOn}}},
        {QStringLiteral("countText"), content.countText},
        {QStringLiteral("listState"), listStateName(content.listState)},
        {QStringLiteral("emptyText"), content.emptyText},
        {QStringLiteral("noSuspiciousText"), content.noSuspiciousText},
        {QStringLiteral("notExaminedText"), optional(content.notExaminedText)},
        {QStringLiteral("cards"), cards},
    };
}

QVariant PrivacyHubPresenters::toggledSocketExpansion(const QVariant& expanded, const QString& id) const
{
    const std::optional<QString> current =
        expanded.isValid() && !expanded.isNull() ? std::optional<QString>(expanded.toString()) : std::nullopt;
    return optional(NetworkConnectionsPresenter::toggledExpansion(current, id));
}

QVariant PrivacyHubPresenters::toggledProcessExpansion(const QVariant& expanded, int pid) const
{
    const std::optional<qint32> current =
        expanded.isValid() && !expanded.isNull() ? std::optional<qint32>(expanded.toInt()) : std::nullopt;
    const std::optional<qint32> next = ProcessTreePresenter::toggledExpansion(current, pid);
    return next ? QVariant(*next) : QVariant::fromValue(nullptr);
}

} // namespace zelvix
