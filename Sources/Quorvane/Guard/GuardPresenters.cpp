#include "GuardPresenters.h"

#include "GuardDashboardPresenter.h"
#include "GuardPreferences.h"
#include "GuardQmlValues.h"
#include "GuardRootPresenter.h"
#include "GuardScreenValues.h"
#include "GuardSeverityTints.h"
#include "NumberFormat.h"
#include "SignatureEngine.h"

namespace zelvix {
namespace {

GuardSubTab subTabNamed(const QString& name)
{
    return GuardSubTabs::fromRawValue(name).value_or(GuardSubTab::dashboard);
}

QVariantMap pillValue(const GuardPill& pill)
{
    return {
        {QStringLiteral("tab"), GuardSubTabs::rawValue(pill.tab)},
        {QStringLiteral("symbol"), pill.symbol},
        {QStringLiteral("title"), pill.title},
        {QStringLiteral("isSelected"), pill.isSelected},
        {QStringLiteral("badgeText"),
         pill.badge > 0 ? platform::NumberFormat::integer(pill.badge) : QString()},
        {QStringLiteral("badgeColor"), Tints::color(pill.badgeTint)},
    };
}

QString actionName(GuardShieldRow::Action action)
{
    switch (action) {
    case GuardShieldRow::Action::persistenceSentinel:
        return QStringLiteral("persistenceSentinel");
    case GuardShieldRow::Action::privacySentinel:
        return QStringLiteral("privacySentinel");
    case GuardShieldRow::Action::networkMonitor:
        return QStringLiteral("networkMonitor");
    case GuardShieldRow::Action::flagOnly:
        return QStringLiteral("flag");
    }
    return QStringLiteral("flag");
}

} // namespace

GuardPresenters::GuardPresenters(QObject* parent)
    : GuardPresenters([] { return SignatureEngine::shared().checkClamAVSocketAvailability(); }, parent)
{
}

GuardPresenters::GuardPresenters(ClamAVProbe clamAVProbe, QObject* parent)
    : QObject(parent), m_clamAVProbe(std::move(clamAVProbe))
{
}

QVariantList GuardPresenters::pills(const QString& selectedSubTab, const QVariant& shieldStatus,
                                    const QVariant& quarantinedItems, const QString&) const
{
    QVariantList made;
    for (const GuardPill& pill : GuardRootPresenter::pills(
             subTabNamed(selectedSubTab), GuardScreenValues::shieldStatus(shieldStatus).activeThreatsCount,
             GuardScreenValues::count(quarantinedItems)))
        made.append(pillValue(pill));
    return made;
}

QVariantMap GuardPresenters::gear(const QString& selectedSubTab, const QString&) const
{
    QVariantMap made = pillValue(GuardRootPresenter::gear(subTabNamed(selectedSubTab)));
    made.remove(QStringLiteral("badgeText"));
    made.remove(QStringLiteral("badgeColor"));
    return made;
}

QVariantList GuardPresenters::bannerAlerts(const QVariant& activeAlerts) const
{
    QVariantList made;
    for (const RealTimeSecurityAlert& alert :
         GuardRootPresenter::bannerAlerts(GuardScreenValues::alerts(activeAlerts))) {
        const GuardAlertRowStyle style = GuardRootPresenter::alertRow(alert);
        const QVariantMap value = GuardQmlValues::of(alert);
        made.append(QVariantMap{
            {QStringLiteral("id"), value.value(QStringLiteral("id"))},
            {QStringLiteral("alert"), value},
            {QStringLiteral("title"), alert.title},
            {QStringLiteral("message"), alert.message},
            {QStringLiteral("symbol"), style.symbol},
            {QStringLiteral("color"), Tints::color(style.tint)},
            {QStringLiteral("borderOpacity"), style.borderOpacity},
            {QStringLiteral("severityLabel"), style.severityLabel},
            {QStringLiteral("path"), style.path},
            {QStringLiteral("showsQuarantine"), style.showsQuarantine},
        });
    }
    return made;
}

QVariantMap GuardPresenters::hero(const QVariant& shieldStatus, const QString&) const
{
    const GuardHero hero =
        GuardDashboardPresenter::hero(GuardScreenValues::shieldStatus(shieldStatus).activeThreatsCount);
    return {
        {QStringLiteral("color"), Tints::color(hero.tint)},
        {QStringLiteral("symbol"), hero.symbol},
        {QStringLiteral("title"), hero.title},
        {QStringLiteral("subtitle"), hero.subtitle},
        {QStringLiteral("buttonText"), hero.buttonText},
        {QStringLiteral("hasThreatBorder"), hero.hasThreatBorder},
    };
}

QVariantMap GuardPresenters::categoryRow(const QVariant& latestSession) const
{
    const std::optional<ScanSession> session = GuardScreenValues::session(latestSession);
    QVariantList badges;
    for (const GuardCountBadge& badge : GuardDashboardPresenter::severityBadges(session))
        badges.append(QVariantMap{
            {QStringLiteral("countText"), platform::NumberFormat::integer(badge.count)},
            {QStringLiteral("label"), badge.label},
            {QStringLiteral("color"), Tints::color(badge.tint)},
        });
    return {
        {QStringLiteral("shows"), GuardDashboardPresenter::showsCategoryRow(session)},
        {QStringLiteral("badges"), badges},
    };
}

QVariantMap GuardPresenters::integrity(const QVariant& report) const
{
    const std::optional<SystemIntegrityReport> read = GuardScreenValues::integrityReport(report);
    if (!read)
        return {{QStringLiteral("present"), false}, {QStringLiteral("rows"), QVariantList()}};
    QVariantList rows;
    for (const GuardIntegrityRow& row : GuardDashboardPresenter::integrityRows(*read))
        rows.append(QVariantMap{
            {QStringLiteral("title"), row.title},
            {QStringLiteral("detail"), row.detail},
            {QStringLiteral("symbol"), row.symbol},
            {QStringLiteral("color"), Tints::color(row.tint)},
            {QStringLiteral("pillText"), row.pillText},
        });
    return {
        {QStringLiteral("present"), true},
        {QStringLiteral("scoreText"), GuardDashboardPresenter::integrityScoreText(*read)},
        {QStringLiteral("scoreColor"),
         Tints::color(GuardDashboardPresenter::integrityScoreTint(read->overallScore))},
        {QStringLiteral("rows"), rows},
    };
}

QVariantList GuardPresenters::shields(const QVariant& shieldStatus, const QString&) const
{
    QVariantList made;
    const bool partlyWatched =
        shieldStatus.toMap().value(QStringLiteral("isRansomwareWatchPartial")).toBool();
    for (const GuardShieldRow& row :
         GuardDashboardPresenter::shieldRows(GuardScreenValues::shieldStatus(shieldStatus), partlyWatched))
        made.append(QVariantMap{
            {QStringLiteral("title"), row.title},
            {QStringLiteral("subtitle"), row.subtitle},
            {QStringLiteral("symbol"), row.symbol},
            {QStringLiteral("flag"), row.flag},
            {QStringLiteral("isActive"), row.isActive},
            {QStringLiteral("action"), actionName(row.action)},
            {QStringLiteral("shield"), QVariant::fromValue(row.shield)},
        });
    return made;
}

QVariantMap GuardPresenters::clamAV(const QVariant& dependencies, const QString&) const
{
    // The screen passes the shield status first among what the row follows.
    const QVariantList list = dependencies.toList();
    const bool answered =
        !list.isEmpty() && GuardScreenValues::shieldStatus(list.first()).isClamAVSocketConnected;
    const GuardClamAVRow row =
        GuardDashboardPresenter::clamAVRow(m_clamAVProbe ? m_clamAVProbe() : std::nullopt, answered);
    return {
        {QStringLiteral("title"), row.title},
        {QStringLiteral("subtitle"), row.subtitle},
        {QStringLiteral("isFound"), row.isFound},
    };
}

QVariantMap GuardPresenters::dashboardAlerts(const QVariant& activeAlerts) const
{
    const GuardDashboardAlerts alerts =
        GuardDashboardPresenter::alerts(GuardScreenValues::alerts(activeAlerts));
    QVariantList shown;
    for (const RealTimeSecurityAlert& alert : alerts.shown) {
        const QVariantMap value = GuardQmlValues::of(alert);
        shown.append(QVariantMap{
            {QStringLiteral("id"), value.value(QStringLiteral("id"))},
            {QStringLiteral("alert"), value},
            {QStringLiteral("title"), alert.title},
            {QStringLiteral("message"), alert.message},
            {QStringLiteral("color"), Tints::color(GuardSeverityTints::severity(alert.severity))},
            {QStringLiteral("showsQuarantine"), alert.canQuarantine},
        });
    }
    return {
        {QStringLiteral("header"), alerts.header},
        {QStringLiteral("shown"), shown},
        {QStringLiteral("moreText"), alerts.moreText},
    };
}

bool GuardPresenters::ignoreLowSeverity() const
{
    return GuardPreferences::shared().ignoreLowSeverity();
}

} // namespace zelvix
