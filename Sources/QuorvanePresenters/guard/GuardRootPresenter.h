#pragma once

#include "guard/GuardSubTab.h"
#include "RealTimeSecurityAlert.h"
#include "design/Tint.h"

#include <QList>
#include <QString>

namespace zelvix {

/// One button of the Guard sub-tab selector: a pill, or the gear for the settings.
struct GuardPill
{
    GuardSubTab tab = GuardSubTab::DASHBOARD;
    QString symbol;
    /// The sub-tab's title in the interface language (English where only English and Polish
    /// exist); the gear shows it as its tooltip only.
    QString title;
    bool isSelected = false;
    /// 0 draws no badge; there is no cap.
    qint64 badge = 0;
    /// Red for the findings, the accent for the quarantine.
    Tint badgeTint = Tint::accent;

    friend bool operator==(const GuardPill&, const GuardPill&) = default;
};

/// How one live alert row of the root screen looks.
struct GuardAlertRowStyle
{
    QString symbol;
    /// Symbol, severity capsule and border.
    Tint tint = Tint::orange;
    double borderOpacity = 0.5;
    /// The severity's Polish label.
    QString severityLabel;
    /// The file's path; empty when the alert is about no file (no path line, no Finder button).
    QString path;
    bool showsQuarantine = false;

    friend bool operator==(const GuardAlertRowStyle&, const GuardAlertRowStyle&) = default;
};

/// The Guard root screen's rules: the selector's pills and gear, and the live alerts banner.
namespace GuardRootPresenter {

/// The five pills in sub-tab order (every sub-tab but the settings).
QList<GuardPill> pills(GuardSubTab selected, qint64 activeThreatsCount, qint64 quarantinedCount);
/// The gear of the settings, after the pills.
GuardPill gear(GuardSubTab selected);
/// A sub-tab's title: the text key at `guardTabDashboard`'s position plus the sub-tab's.
QString title(GuardSubTab tab);
/// The newest two alerts, in the controller's order (newest first).
QList<RealTimeSecurityAlert> bannerAlerts(const QList<RealTimeSecurityAlert>& alerts);
GuardAlertRowStyle alertRow(const RealTimeSecurityAlert& alert);

} // namespace GuardRootPresenter

} // namespace zelvix
