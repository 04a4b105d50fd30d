#include "PrivacyHubSystemPresenters.h"

#include "ConfigurationProfilesPresenter.h"
#include "DylibAuditPresenter.h"
#include "GuardVisibilityPresenter.h"
#include "PrivacyHubMaps.h"
#include "ProcessVisibility.h"
#include "QuarantineGatekeeperPresenter.h"
#include "RansomwarePresenter.h"
#include "SudoersPresenter.h"
#include "SystemExtensionsPresenter.h"

namespace zelvix {
namespace {

using PrivacyHubMaps::optional;

QVariantMap dylibCardMap(const DylibAuditCard& card)
{
    return {
        {QStringLiteral("isSuspicious"), card.isSuspicious},
        {QStringLiteral("icon"), card.icon},
        {QStringLiteral("iconColor"), Tints::color(card.iconTint)},
        {QStringLiteral("name"), card.name},
        {QStringLiteral("categoryLabel"), card.categoryLabel},
        {QStringLiteral("categoryColor"), Tints::color(card.categoryTint)},
        {QStringLiteral("dylibPath"), card.dylibPath},
        {QStringLiteral("details"), optional(card.details)},
        {QStringLiteral("detailsColor"), Tints::color(card.detailsTint)},
        {QStringLiteral("signature"), PrivacyHubMaps::signature(card.signature)},
    };
}

QVariantMap pillMap(const RiskIndicatorPill& pill)
{
    return {
        {QStringLiteral("title"), pill.title},
        {QStringLiteral("icon"), pill.icon},
        {QStringLiteral("isActive"), pill.isActive},
        {QStringLiteral("color"), Tints::color(pill.tint)},
        {QStringLiteral("dotColor"), Tints::color(pill.dotTint)},
    };
}

QVariantMap profileCardMap(const ConfigurationProfileCard& card)
{
    return {
        {QStringLiteral("id"), card.id},
        {QStringLiteral("profileName"), card.profileName},
        {QStringLiteral("severity"), PrivacyHubMaps::severity(card.severity)},
        {QStringLiteral("identifierLine"), card.identifierLine},
        {QStringLiteral("reasons"), card.reasons},
    };
}

} // namespace

PrivacyHubSystemPresenters::PrivacyHubSystemPresenters(QObject* parent) : QObject(parent) {}

QVariantMap PrivacyHubSystemPresenters::dylibAuditSection(const GuardDylibAuditItem& result, bool isLoading) const
{
    const DylibAuditSectionContent content =
        DylibAuditPresenter::content(result.record(), isLoading);
    QVariantList cards;
    for (const DylibAuditCard& card : content.cards)
        cards.append(dylibCardMap(card));
    QVariant summary = QVariant::fromValue(nullptr);
    if (content.summary) {
        summary = QVariantMap{
            {QStringLiteral("scannedText"), content.summary->scannedText},
            {QStringLiteral("verdictText"), content.summary->verdictText},
            {QStringLiteral("verdictColor"), Tints::color(content.summary->verdictTint)},
        };
    }
    return {
        {QStringLiteral("title"), content.title},
        {QStringLiteral("isLoading"), content.isLoading},
        {QStringLiteral("summary"), summary},
        {QStringLiteral("cards"), cards},
        {QStringLiteral("emptyText"), content.emptyText},
        {QStringLiteral("notExaminedText"),
         optional(GuardVisibilityPresenter::otherUsersNote(platform::ProcessVisibility::seesEveryUser()))},
    };
}

QVariantMap PrivacyHubSystemPresenters::profilesSection(const GuardProfilesReportItem& report, bool isLoading) const
{
    const ConfigurationProfilesSectionContent content =
        ConfigurationProfilesPresenter::content(report.record(), isLoading);
    QVariant summary = QVariant::fromValue(nullptr);
    if (content.summary) {
        summary = QVariantMap{
            {QStringLiteral("detailText"), content.summary->detailText},
            {QStringLiteral("statusText"), content.summary->statusText},
            {QStringLiteral("statusColor"), Tints::color(content.summary->statusTint)},
        };
    }
    QVariantList pills;
    for (const RiskIndicatorPill& pill : content.pills)
        pills.append(pillMap(pill));
    QVariantList cards;
    for (const ConfigurationProfileCard& card : content.cards)
        cards.append(profileCardMap(card));
    return {
        {QStringLiteral("summary"), summary},
        {QStringLiteral("pills"), pills},
        {QStringLiteral("cards"), cards},
        {QStringLiteral("showsCleanCard"), content.showsCleanCard},
        {QStringLiteral("cleanText"), content.cleanText},
    };
}

QVariantList PrivacyHubSystemPresenters::quarantineFileCards(const GuardQuarantineAuditList& items) const
{
    QVariantList list;
    for (const QuarantineFileCard& card :
         QuarantineGatekeeperPresenter::cards(items.records())) {
        list.append(QVariantMap{
            {QStringLiteral("fileUrl"), card.fileUrl},
            {QStringLiteral("isSuspicious"), card.isSuspicious},
            {QStringLiteral("icon"), card.icon},
            {QStringLiteral("iconColor"), Tints::color(card.iconTint)},
            {QStringLiteral("fileName"), card.fileName},
            {QStringLiteral("signature"), PrivacyHubMaps::signature(card.signature)},
            {QStringLiteral("agentText"), optional(card.agentText)},
            {QStringLiteral("originText"), optional(card.originText)},
            {QStringLiteral("reasonLines"), card.reasonLines},
        });
    }
    return list;
}

QVariantMap PrivacyHubSystemPresenters::ransomwareSection(const GuardRansomwareAuditItem& result) const
{
    const RansomwareSectionContent content =
        RansomwarePresenter::content(result.record());
    QVariantList rows;
    for (const RansomwareThreatRow& row : content.rows) {
        rows.append(QVariantMap{
            {QStringLiteral("fileName"), row.fileName},
            {QStringLiteral("indicatorLabel"), row.indicatorLabel},
            {QStringLiteral("details"), row.details},
        });
    }
    return {
        {QStringLiteral("rows"), rows},
        {QStringLiteral("showsCleanCard"), content.showsCleanCard},
        {QStringLiteral("scannedText"), optional(content.scannedText)},
    };
}

QVariantList PrivacyHubSystemPresenters::systemExtensionRows(const GuardSystemExtensionsItem& report) const
{
    QVariantList list;
    for (const SystemExtensionRow& row :
         SystemExtensionsPresenter::rows(report.record())) {
        list.append(QVariantMap{
            {QStringLiteral("isSuspicious"), row.isSuspicious},
            {QStringLiteral("icon"), row.icon},
            {QStringLiteral("suspicionColor"), Tints::color(row.suspicionTint)},
            {QStringLiteral("name"), row.name},
            {QStringLiteral("kindLabel"), row.kindLabel},
            {QStringLiteral("bundleIdentifier"), row.bundleIdentifier},
            {QStringLiteral("reasonLines"), row.reasonLines},
            {QStringLiteral("signature"), PrivacyHubMaps::signature(row.signature)},
        });
    }
    return list;
}

QVariantMap PrivacyHubSystemPresenters::sudoersSection(const GuardSudoersReportItem& report) const
{
    const SudoersSectionContent content =
        SudoersPresenter::content(report.record());
    QVariantList rows;
    for (const SudoersThreatRow& row : content.rows)
        rows.append(
            QVariantMap{{QStringLiteral("issue"), row.issue}, {QStringLiteral("details"), row.details}});
    return {
        {QStringLiteral("rows"), rows},
        {QStringLiteral("showsCompliantCard"), content.showsCompliantCard},
    };
}

} // namespace zelvix
