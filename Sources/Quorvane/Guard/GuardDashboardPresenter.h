#pragma once

#include "GuardController.h"
#include "GuardShieldStatus.h"
#include "RealTimeSecurityAlert.h"
#include "ScanSession.h"
#include "SystemIntegrityReport.h"
#include "design/Tint.h"

#include <QList>
#include <QString>

#include <optional>

namespace zelvix {

/// The overview's hero card, from the active threat count and whether any scan has completed.
struct GuardHero
{
    /// Green while protected, red with threats, secondary before any scan (no verdict).
    Tint tint = Tint::green;
    QString symbol;
    QString title;
    QString subtitle;
    /// "Zobacz ( n )"; empty while protected (no button).
    QString buttonText;
    /// Red at 0.4 with threats, the card stroke while protected.
    bool hasThreatBorder = false;

    friend bool operator==(const GuardHero&, const GuardHero&) = default;
};

/// One severity band of the category row.
struct GuardCountBadge
{
    qint64 count = 0;
    QString label;
    Tint tint = Tint::accent;

    friend bool operator==(const GuardCountBadge&, const GuardCountBadge&) = default;
};

/// One row of the integrity card.
struct GuardIntegrityRow
{
    QString title;
    QString detail;
    bool isEnabled = false;
    QString symbol;
    /// Green when enabled, orange otherwise: symbol and pill.
    Tint tint = Tint::orange;
    /// "Włączone" or "Wyłączone"; empty (no pill) when the state is not available.
    QString pillText;

    friend bool operator==(const GuardIntegrityRow&, const GuardIntegrityRow&) = default;
};

/// One switchable shield. `flag` is the shield status's field the switch shows.
struct GuardShieldRow
{
    /// What the switch does: the persistence sentinel, the privacy sentinel and the network
    /// monitor have their own operations; every other shield only flips its flag.
    enum class Action { persistenceSentinel, privacySentinel, networkMonitor, flagOnly };

    QString title;
    QString subtitle;
    QString symbol;
    QString flag;
    bool isActive = false;
    Action action = Action::flagOnly;
    /// The shield the switch flips (`GuardController::toggleShieldSwitch`).
    GuardController::Shield shield = GuardController::Shield::persistenceSentinel;

    friend bool operator==(const GuardShieldRow&, const GuardShieldRow&) = default;
};

/// The local ClamAV daemon's row, probed each time the shields are drawn.
struct GuardClamAVRow
{
    QString title;
    QString subtitle;
    bool isFound = false;

    friend bool operator==(const GuardClamAVRow&, const GuardClamAVRow&) = default;
};

/// The overview's pending alerts: the first three and the more-alerts button's text.
struct GuardDashboardAlerts
{
    QString header;
    QList<RealTimeSecurityAlert> shown;
    /// Empty with three alerts or fewer (no button).
    QString moreText;
};

/// The Guard overview's rules.
namespace GuardDashboardPresenter {

/// With threats, their count; without, protected once a scan has completed (`hasScanned`), and
/// before that no verdict at all: nothing has been examined.
GuardHero hero(qint64 activeThreatsCount, bool hasScanned);
/// The category row shows after a scan whose session holds any finding, ignored and
/// quarantined ones included.
bool showsCategoryRow(const std::optional<ScanSession>& session);
/// Critical, high, medium, then `low` and `info` together as "Niskie", counting active
/// findings; a band with no finding is left out.
QList<GuardCountBadge> severityBadges(const std::optional<ScanSession>& session);
/// Above 79 green, 60 to 79 orange, below 60 red.
Tint integrityScoreTint(int overallScore);
/// "85/100 • Dobra".
QString integrityScoreText(const SystemIntegrityReport& report);
/// SIP, Gatekeeper, FileVault, firewall and stealth mode, by their enabled flags alone.
QList<GuardIntegrityRow> integrityRows(const SystemIntegrityReport& report);
/// The seven shields in the overview's order.
/// With `ransomwarePartlyWatched`, the ransomware shield (while on) says the folders are
/// only partly watched.
QList<GuardShieldRow> shieldRows(const GuardShieldStatus& status, bool ransomwarePartlyWatched = false);
/// Found only when the socket exists and the daemon answered its ping (`answered`, the
/// shield status's ClamAV flag): a socket file alone may be left from a stopped daemon.
GuardClamAVRow clamAVRow(const std::optional<QString>& socketPath, bool answered);
GuardDashboardAlerts alerts(const QList<RealTimeSecurityAlert>& activeAlerts);

} // namespace GuardDashboardPresenter

} // namespace zelvix
