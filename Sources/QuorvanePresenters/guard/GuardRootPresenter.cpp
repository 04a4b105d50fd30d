/*
 * Supplies the Guard root screen with its sub-tab selector and the look of its live alert rows.
 * `pills` and `gear` both go through `pillOf`, so symbol, title and selection follow the same rule
 * for the settings as for the other sub-tabs; `pills` then adds badges to the findings and the
 * quarantine. For the banner, `bannerAlerts` cuts the list down and `alertRow` styles a single
 * alert.
 */
#include "guard/GuardRootPresenter.h"

#include "guard/GuardFindingCardPresenter.h"
#include "guard-texts/GuardKindNames.h"
#include "guard/GuardSeverityTints.h"
#include "texts/LocalizedKey.h"
#include "texts/Text.h"

#include <iterator>

namespace zelvix::GuardRootPresenter {
namespace {

QString symbolOf(GuardSubTab tab)
{
    switch (tab) {
    case GuardSubTab::DASHBOARD:
        return QStringLiteral("shield.checkered");
    case GuardSubTab::SCANNER:
        return QStringLiteral("radar");
    case GuardSubTab::FINDINGS:
        return QStringLiteral("exclamationmark.shield");
    case GuardSubTab::PRIVACY_NETWORK:
        return QStringLiteral("lock.shield.fill");
    case GuardSubTab::QUARANTINE:
        return QStringLiteral("shippingbox.fill");
    case GuardSubTab::SETTINGS:
        return QStringLiteral("gearshape.fill");
    }
    // Reached only by a value that none of the cases names; the pill then has an empty symbol.
    return {};
}

GuardPill pillOf(GuardSubTab tab, GuardSubTab selected)
{
    GuardPill pill;
    pill.tab = tab;
    pill.symbol = symbolOf(tab);
    pill.title = title(tab);
    pill.isSelected = tab == selected;
    return pill;
}

} // namespace

QList<GuardPill> pills(GuardSubTab selected, qint64 activeThreatsCount, qint64 quarantinedCount)
{
    QList<GuardPill> made;
    for (GuardSubTab tab : GuardSubTabs::allCases()) {
        if (tab == GuardSubTab::SETTINGS)
            continue;
        GuardPill pill = pillOf(tab, selected);
        if (tab == GuardSubTab::FINDINGS) {
            // A negative count is held to 0, which means no badge: -1 gives 0, while 120 stays
            // 120.
            pill.badge = std::max<qint64>(0, activeThreatsCount);
            pill.badgeTint = Tint::red;
        } else if (tab == GuardSubTab::QUARANTINE) {
            pill.badge = std::max<qint64>(0, quarantinedCount);
            pill.badgeTint = Tint::accent;
        }
        made.append(pill);
    }
    return made;
}

GuardPill gear(GuardSubTab selected)
{
    return pillOf(GuardSubTab::SETTINGS, selected);
}

QString title(GuardSubTab tab)
{
    // In the sub-tabs' order.
    static constexpr LocalizedKey titles[] = {"guardTabDashboard"_key,      "guardTabScanner"_key,
                                              "guardTabFindings"_key,       "guardTabPrivacyNetwork"_key,
                                              "guardTabQuarantine"_key,     "guardTabSettings"_key};
    // Ties the table's length to the position of `SETTINGS`, so a sub-tab inserted before it
    // without a title stops the build. A changed order is not noticed, and `SETTINGS` has to stay
    // last for the index below to remain within the table.
    static_assert(std::size(titles) == std::size_t(GuardSubTab::SETTINGS) + 1);
    return t(titles[std::size_t(tab)]);
}

QList<RealTimeSecurityAlert> bannerAlerts(const QList<RealTimeSecurityAlert>& alerts)
{
    // With fewer than two alerts `mid` returns those there are, so an empty list needs no check.
    return alerts.mid(0, 2);
}

GuardAlertRowStyle alertRow(const RealTimeSecurityAlert& alert)
{
    GuardAlertRowStyle style;
    // Tests for equality, not for a minimum: `critical` takes the triangle and the 0.5 border like
    // the remaining severities.
    const bool high = alert.severity == ThreatSeverity::high;
    style.symbol = high ? QStringLiteral("shield.lefthalf.filled.badge.exclamationmark")
                        : QStringLiteral("exclamationmark.triangle.fill");
    style.tint = GuardSeverityTints::rootAlert(alert.severity);
    style.borderOpacity = high ? 0.6 : 0.5;
    style.severityLabel = GuardKindNames::of(alert.severity);
    if (alert.targetURL)
        style.path = GuardFindingCardPresenter::pathOf(*alert.targetURL);
    style.showsQuarantine = alert.canQuarantine;
    return style;
}

} // namespace zelvix::GuardRootPresenter
