/*
 * Turns an optional profiles report into the texts, tints, pills and cards of a section. content()
 * builds the whole section and calls riskIndicatorPill() for each risk flag and card() for each
 * suspicious profile. Nothing is kept between calls, so equal input gives equal content.
 */
#include "ConfigurationProfilesPresenter.h"
#include "PolishPlural.h"

#include "NumberFormat.h"

namespace zelvix::ConfigurationProfilesPresenter {

ConfigurationProfilesSectionContent content(const std::optional<ConfigurationProfilesReport>& report,
                                            bool isLoading)
{
    ConfigurationProfilesSectionContent c;
    // Without a report the summary stays unset and there are no pills or cards.
    if (report) {
        ConfigurationProfilesSummary summary;
        summary.detailText = QStringLiteral("Zainstalowane profile: ") +
                             platform::NumberFormat::integer(report->totalProfilesCount) +
                             QStringLiteral(" • Zarządzanie MDM: ") +
                             (report->isMDMEnrolled ? QStringLiteral("Aktywne") : QStringLiteral("Brak"));
        const qsizetype anomalies = report->suspiciousProfiles.size();
        // Polish needs three noun forms, as in 1 anomalia, 2 anomalie, 5 anomalii. Zero gets a
        // sentence of its own instead of a count.
        summary.statusText = anomalies > 0 ? platform::PolishPlural::counted(anomalies, QStringLiteral("anomalia"),
                                                                             QStringLiteral("anomalie"),
                                                                             QStringLiteral("anomalii"))
                                           : QStringLiteral("Brak podejrzanych profili");
        summary.statusTint = anomalies > 0 ? Tint::red : Tint::green;
        c.summary = summary;
        c.pills = {
            riskIndicatorPill(QStringLiteral("Certyfikaty Root CA"), report->hasRootCACertificates,
                              QStringLiteral("lock.shield")),
            riskIndicatorPill(QStringLiteral("Wymuszone Proxy"), report->hasForcedProxy,
                              QStringLiteral("arrow.triangle.branch")),
            riskIndicatorPill(QStringLiteral("Zarządzany DNS"), report->hasManagedDNS,
                              QStringLiteral("network.badge.shield.half.filled")),
        };
        for (const ConfigurationProfileItem& profile : report->suspiciousProfiles)
            c.cards.append(card(profile));
    }
    // Rests on the cards alone, so it is also true while there is no report yet. isLoading then
    // picks the text, and a reload with no cards shows the querying text as well.
    c.showsCleanCard = c.cards.isEmpty();
    c.cleanText =
        isLoading ? QStringLiteral("Odpytywanie systemowej bazy profili MDM...")
                  : QStringLiteral(
                        "Brak złośliwych profili konfiguracyjnych ani nieautoryzowanych certyfikatów CA.");
    return c;
}

RiskIndicatorPill riskIndicatorPill(const QString& title, bool isActive, const QString& icon)
{
    // The two tints differ only when the risk is inactive: secondary for the first, green for the
    // second. An active risk makes both red.
    return {title, icon, isActive, isActive ? Tint::red : Tint::secondary,
            isActive ? Tint::red : Tint::green};
}

ConfigurationProfileCard card(const ConfigurationProfileItem& profile)
{
    ConfigurationProfileCard c;
    c.id = profile.id;
    c.profileName = profile.profileName;
    c.severity = PrivacyHubBadges::severityBadge(profile.severity);
    // A profile without an organization reads "Org: Nieznana"; one that is present but empty is
    // shown empty.
    c.identifierLine = QStringLiteral("ID: ") + profile.profileIdentifier + QStringLiteral(" • Org: ") +
                       profile.organization.value_or(QStringLiteral("Nieznana"));
    c.reasons = profile.suspiciousReasons;
    return c;
}

} // namespace zelvix::ConfigurationProfilesPresenter
