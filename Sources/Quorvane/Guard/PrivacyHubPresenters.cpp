/*
 * Turns the published Guard records into the value types that QML draws. A section method unwraps
 * its list or item with `records()` or `record()`, hands it to a static presenter that decides
 * texts, tints and flags, then copies the result into QML items. On the way, `Tints::color` turns
 * tints into colours and `setOptional` splits an optional text into a string and a flag. The two
 * toggle methods translate between QML's "none" values and `std::optional` in both directions.
 * Nothing is kept between calls, so the methods need no particular order.
 */
#include "PrivacyHubPresenters.h"

#include "guard/BrowserExtensionsPresenter.h"
#include "guard/DNSIntegrityPresenter.h"
#include "guard/HardwareSentinelPresenter.h"
#include "guard/NetworkConnectionsPresenter.h"
#include "PrivacyHubItems.h"
#include "PrivacyHubConnectionCardItem.h"
#include "PrivacyHubDNSThreatItem.h"
#include "PrivacyHubDeviceTileItem.h"
#include "PrivacyHubDormantRowItem.h"
#include "PrivacyHubExtensionCardItem.h"
#include "PrivacyHubGrantRowItem.h"
#include "PrivacyHubEventRowItem.h"
#include "PrivacyHubUSBCardItem.h"
#include "PrivacyHubUSBThreatItem.h"
#include "PrivacyHubProcessCardItem.h"
#include "guard/ProcessTreePresenter.h"
#include "ProcessVisibility.h"
#include "guard/TCCPermissionsPresenter.h"
#include "guard/USBVolumesPresenter.h"
#include "TintColor.h"

#include <QLocale>

namespace zelvix {
namespace {

using PrivacyHubItems::setOptional;

// Converts one card for `networkSection`. The remote text, block host and reason can be absent;
// the other texts are copied as they are.
PrivacyHubConnectionCardItem connectionCardItem(const NetworkConnectionCard& card)
{
    PrivacyHubConnectionCardItem item;
    item.id = card.id;
    item.isSuspicious = card.isSuspicious;
    item.icon = card.icon;
    item.verdictColor = Tints::color(card.verdictTint);
    item.verdictLabel = card.verdictLabel;
    item.processName = card.processName;
    item.pidText = card.pidText;
    item.protocolText = card.protocolText;
    item.protocolColor = Tints::color(card.protocolTint);
    item.localText = card.localText;
    // Writes text and flag together so they cannot disagree: no value gives an empty text and
    // false, while a present empty string gives an empty text and true.
    setOptional(item.remoteText, item.hasRemoteText, card.remoteText);
    item.remoteColor = Tints::color(card.remoteTint);
    item.stateText = card.stateText;
    setOptional(item.blockHost, item.hasBlockHost, card.blockHost);
    item.blockToolTip = card.blockToolTip;
    item.executablePath = card.executablePath;
    item.signature = PrivacyHubItems::signature(card.signature);
    setOptional(item.reason, item.hasReason, card.reason);
    return item;
}

// Converts one card for `processTreeSection`. Usage, parent and command line are optional one by
// one, so a card may have a memory text and no CPU text.
PrivacyHubProcessCardItem processCardItem(const ProcessCard& card)
{
    PrivacyHubProcessCardItem item;
    item.pid = card.pid;
    item.name = card.name;
    item.pidText = card.pidText;
    item.isSuspicious = card.isSuspicious;
    item.icon = card.icon;
    item.iconColor = Tints::color(card.iconTint);
    item.pathText = card.pathText;
    // Copied from the card because `pathText` is a plain string here, not an optional that could
    // supply the flag.
    item.hasPath = card.hasPath;
    item.showsUsage = card.showsUsage;
    setOptional(item.cpuText, item.hasCpuText, card.cpuText);
    item.cpuColor = Tints::color(card.cpuTint);
    setOptional(item.memoryText, item.hasMemoryText, card.memoryText);
    item.memoryColor = Tints::color(card.memoryTint);
    setOptional(item.parentText, item.hasParentText, card.parentText);
    item.signature = PrivacyHubItems::signature(card.signature);
    item.signatureOpacity = card.signatureOpacity;
    item.reasons = card.reasons;
    setOptional(item.argumentsText, item.hasArgumentsText, card.argumentsText);
    return item;
}

} // namespace

PrivacyHubPresenters::PrivacyHubPresenters(QObject* parent) : QObject(parent) {}

// Both activity flags go to the presenter whether or not there is a report; only the device names
// depend on it.
QList<PrivacyHubDeviceTileItem> PrivacyHubPresenters::hardwareTiles(bool isMicActive, bool isCameraActive,
                                                 const GuardHardwareSpyItem& hardwareSpyReport) const
{
    const std::optional<HardwareSpyReport>& report = hardwareSpyReport.record();
    // Takes a pointer to member so that one lambda reads either device list. The return type is
    // spelled out because the two returns have different types, `nullopt` and a string list.
    const auto names = [&](QStringList HardwareSpyReport::*devices) -> std::optional<QStringList> {
        // Keeps "no audit yet" apart from "audit found no devices": the first passes `nullopt`,
        // the second an optional holding an empty list.
        if (!report)
            return std::nullopt;
        return (*report).*devices;
    };
    QList<PrivacyHubDeviceTileItem> list;
    for (const CaptureDeviceTile& tile : HardwareSentinelPresenter::tiles(
             isMicActive, isCameraActive, names(&HardwareSpyReport::connectedMicrophones),
             names(&HardwareSpyReport::connectedCameras))) {
        // Filled by position, so the order must follow the fields of `PrivacyHubDeviceTileItem`.
        // The last three are all colours, and swapping two of them would still compile.
        list.append(PrivacyHubDeviceTileItem{
            tile.icon, tile.title, tile.stateText, tile.inUse, Tints::color(tile.iconTint),
            Tints::color(tile.dotTint), Tints::color(tile.stateTint)});
    }
    return list;
}

// The locale is built anew on each call, so a changed default locale shows up the next time the
// rows are made.
QList<PrivacyHubEventRowItem> PrivacyHubPresenters::privacyEventRows(const GuardPrivacyEventList& events) const
{
    QList<PrivacyHubEventRowItem> list;
    for (const PrivacyEventRow& row :
         HardwareSentinelPresenter::rows(events.records(), QLocale())) {
        // Positional as well: icon, colour, process name, detail, badge, active flag. Four of the
        // six are strings, so the compiler would not notice a reordering of those fields.
        list.append(PrivacyHubEventRowItem{
            row.icon, Tints::color(row.iconTint), row.processName, row.detailText, row.badgeText, row.isActive});
    }
    return list;
}

// Makes one `content` call for the whole section, so the dormant rows, grant rows, title and
// notice flags all come from the same input.
PrivacyHubTCCSectionItem PrivacyHubPresenters::tccPermissionsSection(bool needsFullDiskAccess,
                                                                     const GuardDormantReportItem& dormantReport,
                                                                     const GuardTCCPermissionList& permissions) const
{
    const TCCPermissionsSectionContent content = TCCPermissionsPresenter::content(
        needsFullDiskAccess, dormantReport.record(),
        permissions.records());
    PrivacyHubTCCSectionItem section;
    for (const DormantPermissionRow& row : content.dormantRows) {
        section.dormantRows.append(PrivacyHubDormantRowItem{
            row.id, row.icon, row.appName, row.daysText, row.serviceLabel, row.canRevoke});
    }
    for (const TCCGrantRow& row : content.rows) {
        // Declared inside the loop so each grant starts from the defaults and nothing carries over
        // from the row before.
        PrivacyHubGrantRowItem item;
        item.id = row.id;
        item.icon = row.icon;
        item.iconColor = Tints::color(row.iconTint);
        item.clientIdentifier = row.clientIdentifier;
        item.isSuspicious = row.isSuspicious;
        item.serviceLabel = row.serviceLabel;
        setOptional(item.reason, item.hasReason, row.reason);
        item.signature = PrivacyHubItems::signature(row.signature);
        // Maps the row's service to the enum that the QML property is declared with, replacing the
        // item's default of `CAMERA`.
        item.service = GuardTCCServices::of(row.service);
        item.canReset = row.canReset;
        section.rows.append(item);
    }
    section.showsFullDiskAccessNotice = content.showsFullDiskAccessNotice;
    setOptional(section.dormantTitle, section.hasDormantTitle, content.dormantTitle);
    section.title = content.title;
    // Taken from the content rather than worked out from `section.rows`, so the presenter alone
    // decides when the placeholder appears.
    section.showsPlaceholder = content.showsPlaceholder;
    return section;
}

PrivacyHubExtensionsSectionItem PrivacyHubPresenters::browserExtensionsSection(const GuardBrowserExtensionList& extensions, bool isScanning) const
{
    const BrowserExtensionsSectionContent content =
        BrowserExtensionsPresenter::content(extensions.records(), isScanning);
    // The empty braces hold the place of `cards`, the third field, so that `emptyText` lands in
    // the fourth. The loop below then fills the cards.
    PrivacyHubExtensionsSectionItem section{content.title, content.isScanning, {}, content.emptyText};
    for (const BrowserExtensionCard& card : content.cards) {
        PrivacyHubExtensionCardItem item;
        item.icon = card.icon;
        item.iconColor = Tints::color(card.iconTint);
        item.name = card.name;
        item.versionText = card.versionText;
        item.browserLabel = card.browserLabel;
        item.isSuspicious = card.isSuspicious;
        setOptional(item.description, item.hasDescription, card.description);
        item.showsPermissionRow = card.showsPermissionRow;
        item.hasFullWebAccess = card.hasFullWebAccess;
        item.permissionChips = card.permissionChips;
        setOptional(item.morePermissionsText, item.hasMorePermissionsText, card.morePermissionsText);
        item.reasons = card.reasons;
        item.directoryPath = card.directoryPath;
        section.cards.append(item);
    }
    return section;
}

QList<PrivacyHubUSBCardItem> PrivacyHubPresenters::usbVolumeCards(const GuardUSBVolumeList& results) const
{
    QList<PrivacyHubUSBCardItem> list;
    for (const USBVolumeCard& card :
         USBVolumesPresenter::cards(results.records())) {
        // Gathered first because the card is built in a single positional initializer that takes
        // the finished list as its last value. A volume without threat lines gets an empty list.
        QList<PrivacyHubUSBThreatItem> threats;
        for (const USBThreatLine& threat : card.threats)
            threats.append(PrivacyHubUSBThreatItem{threat.fileName, threat.description});
        list.append(PrivacyHubUSBCardItem{
            card.icon, Tints::color(card.iconTint), card.volumeName, card.badgeText, Tints::color(card.badgeTint),
            card.hasThreats, threats});
    }
    return list;
}

// `isFlushing` goes through the presenter and is read back from its content, so the section shows
// the presenter's answer rather than the raw argument.
PrivacyHubDNSSectionItem PrivacyHubPresenters::dnsIntegritySection(const GuardNetworkIntegrityItem& report, bool isFlushing) const
{
    const DNSIntegrityContent content =
        DNSIntegrityPresenter::content(report.record(), isFlushing);
    PrivacyHubDNSSectionItem section;
    setOptional(section.statusLine, section.hasStatusLine, content.statusLine);
    section.resolvers = content.resolvers;
    section.showsResolvers = content.showsResolvers;
    for (const DNSThreatCard& threat : content.threats) {
        section.threats.append(PrivacyHubDNSThreatItem{
            threat.id, threat.title, threat.details, PrivacyHubItems::severity(threat.severity)});
    }
    section.showsCleanCard = content.showsCleanCard;
    section.isFlushing = content.isFlushing;
    return section;
}

// Depends on more than its arguments: `seesEveryUser()` is asked on each call. A QML binding does
// not run again when only that answer changes.
PrivacyHubNetworkSectionItem PrivacyHubPresenters::networkSection(const GuardNetworkSocketList& sockets, bool isLoading) const
{
    const NetworkConnectionsContent content =
        NetworkConnectionsPresenter::content(sockets.records(), isLoading,
                                             platform::ProcessVisibility::seesEveryUser());
    PrivacyHubNetworkSectionItem section;
    section.title = content.title;
    section.isLoading = content.isLoading;
    section.badges = PrivacyHubItems::stats(content.badges);
    for (const NetworkConnectionCard& card : content.cards)
        section.cards.append(connectionCardItem(card));
    section.emptyText = content.emptyText;
    setOptional(section.notExaminedText, section.hasNotExaminedText, content.notExaminedText);
    return section;
}

// The suspicious-only filter is applied by the presenter; the loop below appends the cards it
// returns, in their order, without filtering again.
PrivacyHubProcessSectionItem PrivacyHubPresenters::processTreeSection(const GuardProcessNodeList& nodes, bool isLoading,
                                                                      bool showOnlySuspicious) const
{
    const ProcessTreeContent content =
        ProcessTreePresenter::content(nodes.records(), isLoading,
                                      showOnlySuspicious, platform::ProcessVisibility::seesEveryUser());
    PrivacyHubProcessSectionItem section;
    section.title = content.title;
    section.isLoading = content.isLoading;
    section.badges = PrivacyHubItems::stats(content.badges);
    setOptional(section.totalMemoryText, section.hasTotalMemoryText, content.totalMemoryText);
    section.filterIcon = content.filterIcon;
    section.filterText = content.filterText;
    section.filterOn = content.filterOn;
    section.countText = content.countText;
    // One list state is spread over three flags, so at most one is true. For `empty` they come out
    // as false, true, false. A new state would leave all three off until it gets its own flag.
    section.showsCards = content.listState == ProcessTreeContent::ListState::cards;
    section.showsEmptyCard = content.listState == ProcessTreeContent::ListState::empty;
    section.showsNoSuspiciousCard = content.listState == ProcessTreeContent::ListState::noSuspicious;
    section.emptyText = content.emptyText;
    section.noSuspiciousText = content.noSuspiciousText;
    setOptional(section.notExaminedText, section.hasNotExaminedText, content.notExaminedText);
    for (const ProcessCard& card : content.cards)
        section.cards.append(processCardItem(card));
    return section;
}

// QML has no optional string here, so the empty string stands for "no card expanded" in both
// directions: "" goes in as `nullopt`, and a `nullopt` result comes back as "".
QString PrivacyHubPresenters::toggledSocketExpansion(const QString& expanded, const QString& id) const
{
    const std::optional<QString> current = expanded.isEmpty() ? std::nullopt : std::optional<QString>(expanded);
    return NetworkConnectionsPresenter::toggledExpansion(current, id).value_or(QString());
}

int PrivacyHubPresenters::toggledProcessExpansion(int expanded, int pid) const
{
    // Zero and negative values both count as none: 42 stays 42, while 0 and -1 become `nullopt`.
    const std::optional<qint32> current = expanded > 0 ? std::optional<qint32>(expanded) : std::nullopt;
    // Returning 0 for none closes the loop, because the next call reads that 0 as `nullopt` again.
    return ProcessTreePresenter::toggledExpansion(current, pid).value_or(0);
}

} // namespace zelvix
