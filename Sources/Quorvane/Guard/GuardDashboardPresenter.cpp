/*
 * Turns the Guard module's records into the texts, symbols and tints the overview draws. The
 * functions keep no state: each builds its result from its arguments and the translated texts, so
 * a caller must call again when a record or the language changes. Missing knowledge gets its own
 * neutral look, as with a system that was never scanned or a protection that cannot be read, so
 * that it is shown neither as good nor as bad. Severity counts leave out inactive findings, and
 * long alert lists are cut to a short head plus a remainder text.
 */
#include "GuardDashboardPresenter.h"

#include "guard-texts/GuardKindNames.h"
#include "guard/GuardSeverityTints.h"
#include "texts/LocalizedKey.h"
#include "NumberFormat.h"
#include "texts/Text.h"

namespace zelvix::GuardDashboardPresenter {
namespace {

using platform::NumberFormat::integer;

// Builds one protection's row in two stages: an unavailable feature returns early in the neutral
// style, and otherwise isEnabled picks the detail, symbol, tint and pill together.
GuardIntegrityRow integrityRow(const QString& title, const SystemSecurityFeatureStatus& feature,
                               const QString& enabledDetail, const QString& disabledDetail)
{
    GuardIntegrityRow row;
    row.title = title;
    // Must come before isEnabled is read, because a feature that cannot be read would otherwise
    // show as switched off. The row's isEnabled and pillText keep their defaults here.
    if (!feature.isAvailable) {
        // No such protection here, or its state cannot be read: no verdict either way.
        row.detail = t("notAvailableOnThisSystem"_key);
        row.symbol = QStringLiteral("minus.circle.fill");
        row.tint = Tint::secondary;
        return row;
    }
    row.isEnabled = feature.isEnabled;
    row.detail = feature.isEnabled ? enabledDetail : disabledDetail;
    // Keeps the text before the first " (" and appends the evidence in brackets: "Active (tool)"
    // with the evidence "abc" becomes "Active (abc)". A text without a bracket is kept whole, and
    // empty evidence leaves the detail untouched.
    if (!feature.evidence.isEmpty()) {
        // The Mac's remark in brackets names its own tool; this system's facility replaces it.
        row.detail = row.detail.section(QStringLiteral(" ("), 0, 0) + QStringLiteral(" (") + feature.evidence +
                     QLatin1Char(')');
    }
    row.symbol = feature.isEnabled ? QStringLiteral("checkmark.circle.fill")
                                   : QStringLiteral("exclamationmark.triangle.fill");
    row.tint = feature.isEnabled ? Tint::green : Tint::orange;
    row.pillText = t(feature.isEnabled ? "guardIntegrityOn"_key : "guardIntegrityOff"_key);
    return row;
}

} // namespace

// Picks one of three looks. Threats win over the scan flag: a count of 2 gives the red warning
// even when hasScanned is false.
GuardHero hero(qint64 activeThreatsCount, bool hasScanned)
{
    GuardHero made;
    // Nothing has been examined yet: no verdict either way.
    if (activeThreatsCount < 1 && !hasScanned) {
        made.tint = Tint::secondary;
        made.symbol = QStringLiteral("shield.lefthalf.filled");
        made.title = t("guardStatusNotScanned"_key);
        made.subtitle = t("guardStatusNotScannedHint"_key);
        return made;
    }
    // Reached with a count below 1 only after a scan, since the branch above has taken the
    // unscanned case.
    if (activeThreatsCount < 1) {
        made.tint = Tint::green;
        made.symbol = QStringLiteral("shield.checkered");
        made.title = t("guardStatusProtected"_key);
        made.subtitle = t("guardSubtitle"_key);
        return made;
    }
    // At least one threat remains here. Only this look sets a button text and the border, and the
    // count goes into both the subtitle and the button.
    made.tint = Tint::red;
    made.symbol = QStringLiteral("exclamationmark.shield.fill");
    made.title = t("guardStatusWarning"_key);
    made.subtitle = t("guardStatusThreatsFound"_key, activeThreatsCount);
    made.buttonText = t("guardHeroShowThreats"_key, activeThreatsCount);
    made.hasThreatBorder = true;
    return made;
}

// False without a session as well as for one with no findings. It looks at all findings, whereas
// severityBadges counts only the active ones.
bool showsCategoryRow(const std::optional<ScanSession>& session)
{
    return session && !session->findings.isEmpty();
}

// Counts the active findings per band, then returns the bands that are not empty, from critical
// down to low. Without a session the counts stay 0 and the list is empty.
QList<GuardCountBadge> severityBadges(const std::optional<ScanSession>& session)
{
    qint64 critical = 0, high = 0, medium = 0, low = 0;
    if (session) {
        for (const GuardFinding& finding : session->findings) {
            if (!GuardFindings::isActive(finding))
                continue;
            switch (finding.severity) {
            case ThreatSeverity::critical:
                ++critical;
                break;
            case ThreatSeverity::high:
                ++high;
                break;
            case ThreatSeverity::medium:
                ++medium;
                break;
            // Info has no band of its own and is counted as low.
            case ThreatSeverity::low:
            case ThreatSeverity::info:
                ++low;
                break;
            }
        }
    }
    const GuardCountBadge bands[] = {
        {critical, t("guardBadgeCritical"_key), Tint::red},
        {high, t("guardBadgeHigh"_key), Tint::orange},
        {medium, t("guardBadgeMedium"_key), Tint::yellow},
        {low, t("guardBadgeLow"_key), Tint::accent},
    };
    QList<GuardCountBadge> shown;
    // Zero counts are dropped: 2 critical, 1 low and 3 info findings give two badges, critical 2
    // and low 4.
    for (const GuardCountBadge& band : bands) {
        if (band.count > 0)
            shown.append(band);
    }
    return shown;
}

// 80 and above is green, 60 to 79 orange and 59 or less red.
Tint integrityScoreTint(int overallScore)
{
    if (overallScore > 79)
        return Tint::green;
    if (overallScore >= 60)
        return Tint::orange;
    return Tint::red;
}

// Joins the score, the grade and, if needed, the number of unreadable protections. A score of 85
// with 2 unavailable reads as 85/100, then the grade, then the not-available text with 2. A grade
// name that matches no known grade is shown as the report wrote it.
QString integrityScoreText(const SystemIntegrityReport& report)
{
    // The grade the report carries, named as the screens name it.
    const std::optional<SecurityGrade> grade = SecurityGrades::fromDisplayName(report.securityGrade);
    QString text = integer(report.overallScore) + QStringLiteral("/100 • ") +
                   (grade ? GuardKindNames::of(*grade) : report.securityGrade);
    // The score weighs only what could be read; say how much could not.
    if (const int unavailable = report.unavailableCount(); unavailable > 0)
        text += QStringLiteral(" • ") + t("notAvailableOnThisSystem"_key) + QStringLiteral(": ") +
                integer(unavailable);
    return text;
}

// The order of this list is the order of the rows; an unavailable protection keeps its place, so
// there are always five.
QList<GuardIntegrityRow> integrityRows(const SystemIntegrityReport& report)
{
    return {
        integrityRow(t("guardIntegritySIP"_key), report.sipStatus,
                     t("guardIntegritySIPOn"_key), t("guardIntegritySIPOff"_key)),
        integrityRow(t("guardIntegrityGatekeeper"_key), report.gatekeeperStatus,
                     t("guardIntegrityGatekeeperOn"_key),
                     t("guardIntegrityGatekeeperOff"_key)),
        integrityRow(t("guardIntegrityFileVault"_key), report.fileVaultStatus,
                     t("guardIntegrityFileVaultOn"_key), t("guardIntegrityFileVaultOff"_key)),
        integrityRow(t("guardIntegrityFirewall"_key), report.firewallStatus,
                     t("guardIntegrityFirewallOn"_key), t("guardIntegrityFirewallOff"_key)),
        integrityRow(t("guardIntegrityStealth"_key), report.stealthModeStatus,
                     t("guardIntegrityStealthOn"_key), t("guardIntegrityStealthOff"_key)),
    };
}

// Each row's values are given by position, so a new field in GuardShieldRow has to be matched in
// every entry. The flag name, the status member and the Shield case of an entry must name the same
// shield, or its switch would show one and flip another. The ClamAV socket has no entry here;
// clamAVRow builds its row.
QList<GuardShieldRow> shieldRows(const GuardShieldStatus& status, bool ransomwarePartlyWatched)
{
    using Action = GuardShieldRow::Action;
    using Shield = GuardController::Shield;
    // The partial-watch note appears only while the shield is on; when it is off, the usual
    // subtitle stays even if ransomwarePartlyWatched is true.
    const QString ransomwareSubtitle = status.isRansomwareSentinelActive && ransomwarePartlyWatched
                                           ? t("guardShieldRansomwarePartlyWatched"_key)
                                           : t("guardShieldRansomwareSubtitle"_key);
    return {
        {t("guardShieldPersistence"_key), t("guardShieldPersistenceSubtitle"_key),
         QStringLiteral("bolt.shield.fill"), QStringLiteral("isPersistenceSentinelActive"),
         status.isPersistenceSentinelActive, Action::persistenceSentinel, Shield::persistenceSentinel},
        {t("guardShieldDownloads"_key), t("guardShieldDownloadsSubtitle"_key),
         QStringLiteral("arrow.down.circle.fill"), QStringLiteral("isDownloadsWatcherActive"),
         status.isDownloadsWatcherActive, Action::flagOnly, Shield::downloadsWatcher},
        {t("guardShieldPrivacy"_key), t("guardShieldPrivacySubtitle"_key),
         QStringLiteral("video.badge.waveform.fill"), QStringLiteral("isPrivacySentinelActive"),
         status.isPrivacySentinelActive, Action::privacySentinel, Shield::privacySentinel},
        {t("guardShieldNetwork"_key), t("guardShieldNetworkSubtitle"_key),
         QStringLiteral("network.badge.shield.half.filled"), QStringLiteral("isNetworkMonitorActive"),
         status.isNetworkMonitorActive, Action::networkMonitor, Shield::networkMonitor},
        {t("guardShieldRansomware"_key), ransomwareSubtitle,
         QStringLiteral("lock.trianglebadge.exclamationmark.fill"),
         QStringLiteral("isRansomwareSentinelActive"), status.isRansomwareSentinelActive, Action::flagOnly,
         Shield::ransomwareSentinel},
        {t("guardShieldUSB"_key), t("guardShieldUSBSubtitle"_key),
         QStringLiteral("externaldrive.badge.shield"), QStringLiteral("isUSBSentryActive"),
         status.isUSBSentryActive, Action::flagOnly, Shield::usbSentry},
        {t("guardShieldQuarantine"_key), t("guardShieldQuarantineSubtitle"_key),
         QStringLiteral("checkmark.seal.fill"), QStringLiteral("isQuarantineAuditorActive"),
         status.isQuarantineAuditorActive, Action::flagOnly, Shield::quarantineAuditor},
    };
}

// A socket path alone is not enough: without an answer the row reads as missing.
GuardClamAVRow clamAVRow(const std::optional<QString>& socketPath, bool answered)
{
    GuardClamAVRow row;
    row.title = t("guardShieldClamAV"_key);
    row.isFound = socketPath.has_value() && answered;
    // The path is dereferenced only when isFound is true, which implies that it has a value.
    row.subtitle = row.isFound ? t("guardShieldClamAVFound"_key, *socketPath)
                               : t("guardShieldClamAVMissing"_key);
    return row;
}

// Shows the first three alerts in the order given, while the header counts them all. With 5 alerts
// the header gets 5, three are shown and moreText gets 2; with three or fewer, moreText stays
// empty.
GuardDashboardAlerts alerts(const QList<RealTimeSecurityAlert>& activeAlerts)
{
    GuardDashboardAlerts made;
    made.header = t("guardAlertsHeader"_key, activeAlerts.size());
    // A shorter list is returned whole, and an empty one stays empty.
    made.shown = activeAlerts.mid(0, 3);
    if (activeAlerts.size() > 3)
        made.moreText = t("guardAlertsMore"_key, activeAlerts.size() - 3);
    return made;
}

} // namespace zelvix::GuardDashboardPresenter
