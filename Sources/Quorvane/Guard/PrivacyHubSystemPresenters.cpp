/*
 * Turns the audit values QML passes in into the values the system sections draw. The section
 * methods share one path: the audit record is taken out of its QML wrapper, a presenter decides
 * texts, rows and tints, and the code here copies the outcome field by field into QML value types.
 * Wording, order and the choice of rows therefore belong to the presenters, while a new presenter
 * field reaches the screen only once it is copied here. No call depends on an earlier one.
 */
#include "PrivacyHubSystemPresenters.h"

#include "guard/ConfigurationProfilesPresenter.h"
#include "guard/DylibAuditPresenter.h"
#include "guard/GuardVisibilityPresenter.h"
#include "PrivacyHubDylibCardItem.h"
#include "PrivacyHubItems.h"
#include "PrivacyHubProfileCardItem.h"
#include "PrivacyHubQuarantineCardItem.h"
#include "PrivacyHubRansomwareRowItem.h"
#include "PrivacyHubRiskPillItem.h"
#include "PrivacyHubSudoersRowItem.h"
#include "PrivacyHubSystemExtensionRowItem.h"
#include "ProcessVisibility.h"
#include "guard/QuarantineGatekeeperPresenter.h"
#include "guard/RansomwarePresenter.h"
#include "guard/SudoersPresenter.h"
#include "guard/SystemExtensionsPresenter.h"
#include "TintColor.h"

namespace zelvix {
namespace {

using PrivacyHubItems::setOptional;

// Icon, category and details each bring their own tint, so three colours are resolved separately.
// The details text and its flag are set in one call, which keeps the two in step.
PrivacyHubDylibCardItem dylibCardItem(const DylibAuditCard& card)
{
    PrivacyHubDylibCardItem item;
    item.isSuspicious = card.isSuspicious;
    item.icon = card.icon;
    item.iconColor = Tints::color(card.iconTint);
    item.name = card.name;
    item.categoryLabel = card.categoryLabel;
    item.categoryColor = Tints::color(card.categoryTint);
    item.dylibPath = card.dylibPath;
    setOptional(item.details, item.hasDetails, card.details);
    item.detailsColor = Tints::color(card.detailsTint);
    item.signature = PrivacyHubItems::signature(card.signature);
    return item;
}

} // namespace

PrivacyHubSystemPresenters::PrivacyHubSystemPresenters(QObject* parent) : QObject(parent) {}

PrivacyHubDylibSectionItem PrivacyHubSystemPresenters::dylibAuditSection(const GuardDylibAuditItem& result, bool isLoading) const
{
    const DylibAuditSectionContent content =
        DylibAuditPresenter::content(result.record(), isLoading);
    PrivacyHubDylibSectionItem section;
    section.title = content.title;
    section.isLoading = content.isLoading;
    // The flag and the three summary fields are written together. Without a summary none of them
    // is touched, and the section keeps its defaults.
    if (content.summary) {
        section.hasSummary = true;
        section.summaryScannedText = content.summary->scannedText;
        section.summaryVerdictText = content.summary->verdictText;
        section.summaryVerdictColor = Tints::color(content.summary->verdictTint);
    }
    for (const DylibAuditCard& card : content.cards)
        section.cards.append(dylibCardItem(card));
    // Copied whether or not there are cards, so a filled text alone does not mean the list is
    // empty.
    section.emptyText = content.emptyText;
    // This note depends on what the running process may see, not on the audit result, so it can
    // accompany any outcome.
    setOptional(section.notExaminedText, section.hasNotExaminedText,
                GuardVisibilityPresenter::otherUsersNote(platform::ProcessVisibility::seesEveryUser()));
    return section;
}

// Here isLoading only steers the presenter. Unlike the dylib section, the returned value gets no
// loading flag of its own.
PrivacyHubProfilesSectionItem PrivacyHubSystemPresenters::profilesSection(const GuardProfilesReportItem& report, bool isLoading) const
{
    const ConfigurationProfilesSectionContent content =
        ConfigurationProfilesPresenter::content(report.record(), isLoading);
    PrivacyHubProfilesSectionItem section;
    if (content.summary) {
        section.hasSummary = true;
        section.summaryDetailText = content.summary->detailText;
        section.summaryStatusText = content.summary->statusText;
        section.summaryStatusColor = Tints::color(content.summary->statusTint);
    }
    for (const RiskIndicatorPill& pill : content.pills) {
        // Filled by position, so the order must follow the item's field declarations. The two
        // colours at the end are the pill's tint and then its dot's; swapping them would still
        // compile.
        section.pills.append(PrivacyHubRiskPillItem{
            pill.title, pill.icon, pill.isActive, Tints::color(pill.tint), Tints::color(pill.dotTint)});
    }
    for (const ConfigurationProfileCard& card : content.cards) {
        section.cards.append(PrivacyHubProfileCardItem{
            card.id, card.profileName, PrivacyHubItems::severity(card.severity), card.identifierLine, card.reasons});
    }
    section.showsCleanCard = content.showsCleanCard;
    section.cleanText = content.cleanText;
    return section;
}

// Returns a bare list, not a section, so an audit without entries and one that has not run are not
// told apart here.
QList<PrivacyHubQuarantineCardItem> PrivacyHubSystemPresenters::quarantineFileCards(const GuardQuarantineAuditList& items) const
{
    QList<PrivacyHubQuarantineCardItem> list;
    for (const QuarantineFileCard& card :
         QuarantineGatekeeperPresenter::cards(items.records())) {
        PrivacyHubQuarantineCardItem item;
        item.fileUrl = card.fileUrl;
        item.isSuspicious = card.isSuspicious;
        item.icon = card.icon;
        item.iconColor = Tints::color(card.iconTint);
        item.fileName = card.fileName;
        item.signature = PrivacyHubItems::signature(card.signature);
        setOptional(item.agentText, item.hasAgentText, card.agentText);
        setOptional(item.originText, item.hasOriginText, card.originText);
        item.reasonLines = card.reasonLines;
        list.append(item);
    }
    return list;
}

// When threats are detected the presenter leaves the scanned text unset, so the section carries
// rows and no count. With a result and no detection it is the other way round.
PrivacyHubRansomwareSectionItem PrivacyHubSystemPresenters::ransomwareSection(const GuardRansomwareAuditItem& result) const
{
    const RansomwareSectionContent content =
        RansomwarePresenter::content(result.record());
    PrivacyHubRansomwareSectionItem section;
    for (const RansomwareThreatRow& row : content.rows)
        section.rows.append(PrivacyHubRansomwareRowItem{row.fileName, row.indicatorLabel, row.details});
    section.showsCleanCard = content.showsCleanCard;
    setOptional(section.scannedText, section.hasScannedText, content.scannedText);
    return section;
}

QList<PrivacyHubSystemExtensionRowItem> PrivacyHubSystemPresenters::systemExtensionRows(const GuardSystemExtensionsItem& report) const
{
    QList<PrivacyHubSystemExtensionRowItem> list;
    for (const SystemExtensionRow& row :
         SystemExtensionsPresenter::rows(report.record())) {
        // Also filled by position: name, kind label and bundle identifier follow one another, and
        // a changed order would put a text in the wrong place without an error.
        list.append(PrivacyHubSystemExtensionRowItem{
            row.isSuspicious, row.icon, Tints::color(row.suspicionTint), row.name, row.kindLabel,
            row.bundleIdentifier, row.reasonLines, PrivacyHubItems::signature(row.signature)});
    }
    return list;
}

PrivacyHubSudoersSectionItem PrivacyHubSystemPresenters::sudoersSection(const GuardSudoersReportItem& report) const
{
    const SudoersSectionContent content =
        SudoersPresenter::content(report.record());
    PrivacyHubSudoersSectionItem section;
    // A row is not necessarily a sudoers entry. When the presenter falls back to privileged
    // helpers, issue holds the helper's name and details its joined reasons.
    for (const SudoersThreatRow& row : content.rows)
        section.rows.append(PrivacyHubSudoersRowItem{row.issue, row.details});
    section.showsCompliantCard = content.showsCompliantCard;
    return section;
}

// Asks about the host on each call and keeps no answer in this class.
bool PrivacyHubSystemPresenters::isSectionAvailable(PrivacySection section) const
{
    return PrivacySections::isAvailable(section, HostAvailability::host());
}

} // namespace zelvix
