/*
 * Turns the Guard controller's typed values into the small value types that the root and overview
 * screens draw. A call typically unwraps its argument to the record, hands that to the presenter
 * function holding the rule, and copies the answer across, with tints resolved to colours and
 * counts to formatted text. The ClamAV probe, set at construction, is the only member state. The
 * unnamed language parameters are not read; they exist for QML bindings.
 */
#include "GuardPresenters.h"

#include "GuardCountBadgeItem.h"
#include "GuardDashboardAlertItem.h"
#include "GuardDashboardPresenter.h"
#include "GuardIntegrityRowItem.h"
#include "GuardJson.h"
#include "guard-texts/GuardKitTexts.h"
#include "GuardPreferences.h"
#include "guard/GuardRootPresenter.h"
#include "guard/GuardSeverityTints.h"
#include "NumberFormat.h"
#include "SignatureEngine.h"
#include "TintColor.h"

namespace zelvix {
namespace {

GuardPillItem pillValue(const GuardPill& pill)
{
    // The fields are filled by position, so this order must follow the declaration of
    // GuardPillItem. A badge of 3 gives its formatted number, while 0 gives empty text, which
    // stands for no badge.
    return {pill.tab, GuardSubTabs::rawValue(pill.tab), pill.symbol, pill.title, pill.isSelected,
            pill.badge > 0 ? platform::NumberFormat::integer(pill.badge) : QString(), Tints::color(pill.badgeTint)};
}

} // namespace

// Only stores the probe: the socket check runs when clamAV() is called, not during construction.
GuardPresenters::GuardPresenters(QObject* parent)
    : GuardPresenters([] { return SignatureEngine::shared().checkClamAVSocketAvailability(); }, parent)
{
}

GuardPresenters::GuardPresenters(ClamAVProbe clamAVProbe, QObject* parent)
    : QObject(parent), m_clamAVProbe(std::move(clamAVProbe))
{
}

QList<GuardPillItem> GuardPresenters::pills(GuardSubTab selectedSubTab, const GuardShieldStatusItem& shieldStatus,
                                            int quarantinedCount, const QString&) const
{
    QList<GuardPillItem> made;
    // The threat count comes from the shield status and not from an alert list, so the badge
    // follows the status value.
    for (const GuardPill& pill : GuardRootPresenter::pills(
             selectedSubTab, shieldStatus.record().activeThreatsCount, quarantinedCount))
        made.append(pillValue(pill));
    return made;
}

GuardPillItem GuardPresenters::gear(GuardSubTab selectedSubTab, const QString&) const
{
    GuardPillItem made = pillValue(GuardRootPresenter::gear(selectedSubTab));
    // The shared conversion fills in a badge colour even when the count is 0, so both badge fields
    // are reset to keep the gear free of one.
    made.badgeText.clear();
    made.badgeColor = QColor();
    return made;
}

QList<GuardBannerAlertItem> GuardPresenters::bannerAlerts(const GuardAlertList& activeAlerts, const QString&) const
{
    QList<GuardBannerAlertItem> made;
    for (const RealTimeSecurityAlert& alert : GuardRootPresenter::bannerAlerts(activeAlerts.records())) {
        const GuardAlertRowStyle style = GuardRootPresenter::alertRow(alert);
        // Title and message come from the alert and pass through the wording step for the
        // interface language; symbol, tint, path and the quarantine choice come from the row
        // style.
        made.append(GuardBannerAlertItem{
            GuardJson::uuidText(alert.id), GuardKitTexts::worded(alert.title), GuardKitTexts::worded(alert.message), style.symbol, Tints::color(style.tint),
            style.borderOpacity, style.severityLabel, style.path, style.showsQuarantine});
    }
    return made;
}

GuardHeroItem GuardPresenters::hero(const GuardShieldStatusItem& shieldStatus, const QString&) const
{
    const GuardShieldStatus& status = shieldStatus.record();
    // Only the presence of a last full scan matters here, not its date, so an old scan and a
    // recent one give the same hero for the same threat count.
    const GuardHero hero =
        GuardDashboardPresenter::hero(status.activeThreatsCount, status.lastFullScanDate.has_value());
    return {Tints::color(hero.tint), hero.symbol,     hero.title,
            hero.subtitle,           hero.buttonText, hero.hasThreatBorder};
}

GuardCategoryRowItem GuardPresenters::categoryRow(const GuardSessionItem& latestSession, const QString&) const
{
    const std::optional<ScanSession>& session = latestSession.record();
    QList<GuardCountBadgeItem> badges;
    // The session may be empty and is passed on as an optional, leaving the presenter to decide
    // what no session means for both the badges and the row's visibility.
    for (const GuardCountBadge& badge : GuardDashboardPresenter::severityBadges(session))
        badges.append(GuardCountBadgeItem{platform::NumberFormat::integer(badge.count),
                                                              badge.label, Tints::color(badge.tint)});
    return {GuardDashboardPresenter::showsCategoryRow(session), badges};
}

GuardIntegrityItem GuardPresenters::integrity(const GuardIntegrityReportItem& report, const QString&) const
{
    const std::optional<SystemIntegrityReport>& read = report.record();
    // Must come before the dereferences below. Until a report exists the answer is a default item;
    // the leading true further down marks one built from a real report.
    if (!read)
        return {};
    QList<GuardIntegrityRowItem> rows;
    for (const GuardIntegrityRow& row : GuardDashboardPresenter::integrityRows(*read))
        rows.append(
            GuardIntegrityRowItem{row.title, row.detail, row.symbol, Tints::color(row.tint), row.pillText});
    return {true, GuardDashboardPresenter::integrityScoreText(*read),
            Tints::color(GuardDashboardPresenter::integrityScoreTint(read->overallScore)), rows};
}

GuardClamAVItem GuardPresenters::clamAV(const GuardShieldStatusItem& shieldStatus, const GuardSessionItem&,
                                        const GuardAlertList&, const GuardIntegrityReportItem&, const QString&) const
{
    const bool answered = shieldStatus.isClamAVSocketConnected();
    // Two separate facts feed the row: what the probe finds at this moment, and whether the socket
    // was connected according to the shield status. An empty probe function counts as finding
    // nothing, which avoids calling an empty std::function.
    const GuardClamAVRow row =
        GuardDashboardPresenter::clamAVRow(m_clamAVProbe ? m_clamAVProbe() : std::nullopt, answered);
    return {row.title, row.subtitle, row.isFound};
}

GuardDashboardAlertsItem GuardPresenters::dashboardAlerts(const GuardAlertList& activeAlerts, const QString&) const
{
    // Header, visible alerts and the text for the remainder come from one presenter call, so they
    // describe the same list.
    const GuardDashboardAlerts alerts = GuardDashboardPresenter::alerts(activeAlerts.records());
    QList<GuardDashboardAlertItem> shown;
    for (const RealTimeSecurityAlert& alert : alerts.shown)
        shown.append(GuardDashboardAlertItem{
            GuardJson::uuidText(alert.id), GuardKitTexts::worded(alert.title), GuardKitTexts::worded(alert.message),
            Tints::color(GuardSeverityTints::severity(alert.severity)), alert.canQuarantine});
    return {alerts.header, shown, alerts.moreText};
}

bool GuardPresenters::ignoreLowSeverity() const
{
    // Read afresh on each call. No change signal goes with it, so a caller has to ask again to see
    // a changed preference.
    return GuardPreferences::shared().ignoreLowSeverity();
}

} // namespace zelvix
