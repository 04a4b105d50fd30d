#include "GuardDashboardPresenter.h"

#include "GuardSeverityTints.h"
#include "LocalizedKey.h"
#include "NumberFormat.h"
#include "Text.h"

namespace zelvix::GuardDashboardPresenter {
namespace {

using platform::NumberFormat::integer;

GuardIntegrityRow integrityRow(const QString& title, const SystemSecurityFeatureStatus& feature,
                               const QString& enabledDetail, const QString& disabledDetail)
{
    GuardIntegrityRow row;
    row.title = title;
    if (!feature.isAvailable) {
        // No such protection here, or its state cannot be read: no verdict either way.
        row.detail = t(LocalizedKey::notAvailableOnThisSystem);
        row.symbol = QStringLiteral("minus.circle.fill");
        row.tint = Tint::secondary;
        return row;
    }
    row.isEnabled = feature.isEnabled;
    row.detail = feature.isEnabled ? enabledDetail : disabledDetail;
    if (!feature.evidence.isEmpty()) {
        // The Mac's remark in brackets names its own tool; this system's facility replaces it.
        row.detail = row.detail.section(QStringLiteral(" ("), 0, 0) + QStringLiteral(" (") + feature.evidence +
                     QLatin1Char(')');
    }
    row.symbol = feature.isEnabled ? QStringLiteral("checkmark.circle.fill")
                                   : QStringLiteral("exclamationmark.triangle.fill");
    row.tint = feature.isEnabled ? Tint::green : Tint::orange;
    row.pillText = feature.isEnabled ? QStringLiteral("Włączone") : QStringLiteral("Wyłączone");
    return row;
}

} // namespace

GuardHero hero(qint64 activeThreatsCount)
{
    GuardHero made;
    if (activeThreatsCount < 1) {
        made.tint = Tint::green;
        made.symbol = QStringLiteral("shield.checkered");
        made.title = t(LocalizedKey::guardStatusProtected);
        made.subtitle = t(LocalizedKey::guardSubtitle);
        return made;
    }
    made.tint = Tint::red;
    made.symbol = QStringLiteral("exclamationmark.shield.fill");
    made.title = t(LocalizedKey::guardStatusWarning);
    made.subtitle = t(LocalizedKey::guardStatusThreatsFound, activeThreatsCount);
    made.buttonText = QStringLiteral("Zobacz ( ") + integer(activeThreatsCount) + QStringLiteral(" )");
    made.hasThreatBorder = true;
    return made;
}

bool showsCategoryRow(const std::optional<ScanSession>& session)
{
    return session && !session->findings.isEmpty();
}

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
            case ThreatSeverity::low:
            case ThreatSeverity::info:
                ++low;
                break;
            }
        }
    }
    const GuardCountBadge bands[] = {
        {critical, QStringLiteral("Krytyczne"), Tint::red},
        {high, QStringLiteral("Wysokie"), Tint::orange},
        {medium, QStringLiteral("Średnie"), Tint::yellow},
        {low, QStringLiteral("Niskie"), Tint::accent},
    };
    QList<GuardCountBadge> shown;
    for (const GuardCountBadge& band : bands) {
        if (band.count > 0)
            shown.append(band);
    }
    return shown;
}

Tint integrityScoreTint(int overallScore)
{
    if (overallScore > 79)
        return Tint::green;
    if (overallScore >= 60)
        return Tint::orange;
    return Tint::red;
}

QString integrityScoreText(const SystemIntegrityReport& report)
{
    QString text = integer(report.overallScore) + QStringLiteral("/100 • ") + report.securityGrade;
    // The score weighs only what could be read; say how much could not.
    if (const int unavailable = report.unavailableCount(); unavailable > 0)
        text += QStringLiteral(" • ") + t(LocalizedKey::notAvailableOnThisSystem) + QStringLiteral(": ") +
                integer(unavailable);
    return text;
}

QList<GuardIntegrityRow> integrityRows(const SystemIntegrityReport& report)
{
    return {
        integrityRow(QStringLiteral("Ochrona Integralności Systemu (SIP)"), report.sipStatus,
                     QStringLiteral("Aktywna (System zablokowany przed modyfikacją)"),
                     QStringLiteral("Wyłączona (csrutil disabled)")),
        integrityRow(QStringLiteral("Gatekeeper & Notaryzacja Apple"), report.gatekeeperStatus,
                     QStringLiteral("Aktywny (Weryfikacja podpisów deweloperskich)"),
                     QStringLiteral("Wyłączony (spctl disabled)")),
        integrityRow(QStringLiteral("Szyfrowanie Dysku FileVault"), report.fileVaultStatus,
                     QStringLiteral("Włączone (Wolumen systemowy w pełni zaszyfrowany)"),
                     QStringLiteral("Wyłączone (Dysk odszyfrowany)")),
        integrityRow(QStringLiteral("Zapora Sieciowa macOS (Firewall)"), report.firewallStatus,
                     QStringLiteral("Aktywna (Filtrowanie połączeń przychodzących)"),
                     QStringLiteral("Wyłączona (socketfilterfw off)")),
        integrityRow(QStringLiteral("Tryb Niewidoczny Zapory (Stealth Mode)"), report.stealthModeStatus,
                     QStringLiteral("Włączony (Brak odpowiedzi na zapytania ping ICMP)"),
                     QStringLiteral("Wyłączony")),
    };
}

QList<GuardShieldRow> shieldRows(const GuardShieldStatus& status, bool ransomwarePartlyWatched)
{
    using Action = GuardShieldRow::Action;
    using Shield = GuardController::Shield;
    const QString ransomwareSubtitle =
        status.isRansomwareSentinelActive && ransomwarePartlyWatched
            ? t(LocalizedKey::guardShieldRansomwarePartlyWatched)
            : QStringLiteral("Wykrywa masowe szyfrowanie i anomalie entropii w plikach użytkownika");
    return {
        {t(LocalizedKey::guardShieldPersistence),
         QStringLiteral("Monitoruje /Library/LaunchDaemons i LaunchAgents w czasie rzeczywistym"),
         QStringLiteral("bolt.shield.fill"), QStringLiteral("isPersistenceSentinelActive"),
         status.isPersistenceSentinelActive, Action::persistenceSentinel, Shield::persistenceSentinel},
        {t(LocalizedKey::guardShieldDownloads),
         QStringLiteral("Automatycznie bada nowe pliki pobrane do folderu ~/Downloads"),
         QStringLiteral("arrow.down.circle.fill"), QStringLiteral("isDownloadsWatcherActive"),
         status.isDownloadsWatcherActive, Action::flagOnly, Shield::downloadsWatcher},
        {QStringLiteral("Strażnik Prywatności"),
         QStringLiteral("Wykrywa w czasie rzeczywistym użycie mikrofonu i kamery przez aplikacje"),
         QStringLiteral("video.badge.waveform.fill"), QStringLiteral("isPrivacySentinelActive"),
         status.isPrivacySentinelActive, Action::privacySentinel, Shield::privacySentinel},
        {QStringLiteral("Inspektor Połączeń Sieciowych"),
         QStringLiteral("Wykrywa podejrzane procesy nasłuchujące na portach oraz połączenia C2"),
         QStringLiteral("network.badge.shield.half.filled"), QStringLiteral("isNetworkMonitorActive"),
         status.isNetworkMonitorActive, Action::networkMonitor, Shield::networkMonitor},
        {QStringLiteral("Wczesne Wykrywanie Ransomware"), ransomwareSubtitle,
         QStringLiteral("lock.trianglebadge.exclamationmark.fill"),
         QStringLiteral("isRansomwareSentinelActive"), status.isRansomwareSentinelActive, Action::flagOnly,
         Shield::ransomwareSentinel},
        {QStringLiteral("Strażnik Nośników USB i DMG"),
         QStringLiteral(
             "Automatyczny audyt podłączonych pendrive'ów, ukrytych autorunów i fałszywych plików"),
         QStringLiteral("externaldrive.badge.shield"), QStringLiteral("isUSBSentryActive"),
         status.isUSBSentryActive, Action::flagOnly, Shield::usbSentry},
        {QStringLiteral("Audytor Kwarantanny Gatekeeper"),
         QStringLiteral("Weryfikacja biletów notaryzacji Apple i integralności pobrań z sieci"),
         QStringLiteral("checkmark.seal.fill"), QStringLiteral("isQuarantineAuditorActive"),
         status.isQuarantineAuditorActive, Action::flagOnly, Shield::quarantineAuditor},
    };
}

GuardClamAVRow clamAVRow(const std::optional<QString>& socketPath, bool answered)
{
    GuardClamAVRow row;
    row.title = t(LocalizedKey::guardShieldClamAV);
    row.isFound = socketPath.has_value() && answered;
    row.subtitle = row.isFound ? QStringLiteral("Gniazdo Unix aktywne: ") + *socketPath
                               : QStringLiteral("Demon clamd niewykryty (opcjonalny)");
    return row;
}

GuardDashboardAlerts alerts(const QList<RealTimeSecurityAlert>& activeAlerts)
{
    GuardDashboardAlerts made;
    made.header =
        QStringLiteral("Alerty w Czasie Rzeczywistym (") + integer(activeAlerts.size()) + QLatin1Char(')');
    made.shown = activeAlerts.mid(0, 3);
    if (activeAlerts.size() > 3)
        made.moreText = QStringLiteral("+ ") + integer(activeAlerts.size() - 3) +
                        QStringLiteral(" kolejnych alertów — kliknij aby zobaczyć");
    return made;
}

} // namespace zelvix::GuardDashboardPresenter
