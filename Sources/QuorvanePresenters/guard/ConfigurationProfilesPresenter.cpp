/*
 * Builds the profiles section from an optional audit report. With a report, content() fills the
 * summary, the three risk pills and a card for each suspicious profile; without one, those stay
 * empty and the clean card shows. The loading flag selects only the clean card's text, so a reload
 * leaves the earlier report's cards in place.
 */
#include "guard/ConfigurationProfilesPresenter.h"
#include "PolishPlural.h"

#include "guard-texts/GuardKitTexts.h"
#include "texts/Text.h"

namespace zelvix::ConfigurationProfilesPresenter {

ConfigurationProfilesSectionContent content(const std::optional<ConfigurationProfilesReport>& report,
                                            bool isLoading)
{
    ConfigurationProfilesSectionContent c;
    if (report) {
        ConfigurationProfilesSummary summary;
        // Counts all installed profiles, while the status below counts the suspicious ones: five
        // profiles with two suspicious give 5 here, 2 there and two cards.
        summary.detailText = t("guardProfilesSummary"_key, report->totalProfilesCount,
                               t(report->isMDMEnrolled ? "guardProfilesMDMActive"_key
                                                       : "guardProfilesMDMNone"_key));
        const qsizetype anomalies = report->suspiciousProfiles.size();
        // Polish nouns change with the number, so counted() receives three forms. Zero never
        // reaches it and takes a sentence of its own.
        summary.statusText =
            anomalies > 0 ? platform::PolishPlural::counted(anomalies, t("guardNounAnomalyOne"_key),
                                                            t("guardNounAnomalyFew"_key),
                                                            t("guardNounAnomalyMany"_key))
                          : t("guardProfilesNoneSuspicious"_key);
        summary.statusTint = anomalies > 0 ? Tint::red : Tint::green;
        c.summary = summary;
        c.pills = {
            riskIndicatorPill(t("guardProfilesRootCA"_key), report->hasRootCACertificates,
                              QStringLiteral("lock.shield")),
            riskIndicatorPill(t("guardProfilesForcedProxy"_key), report->hasForcedProxy,
                              QStringLiteral("arrow.triangle.branch")),
            riskIndicatorPill(t("guardProfilesManagedDNS"_key), report->hasManagedDNS,
                              QStringLiteral("network.badge.shield.half.filled")),
        };
        for (const ConfigurationProfileItem& profile : report->suspiciousProfiles)
            c.cards.append(card(profile));
    }
    // Derived from the cards, so it is also true when there is no report yet; cleanText then tells
    // a running audit from a finished one.
    c.showsCleanCard = c.cards.isEmpty();
    c.cleanText = isLoading ? t("guardProfilesLoading"_key) : t("guardProfilesClean"_key);
    return c;
}

RiskIndicatorPill riskIndicatorPill(const QString& title, bool isActive, const QString& icon)
{
    // The values follow the struct's field order, title, icon, active flag, tint, dot tint, which
    // differs from the parameter order. An inactive pill has a muted title but a green dot.
    return {title, icon, isActive, isActive ? Tint::red : Tint::secondary,
            isActive ? Tint::red : Tint::green};
}

ConfigurationProfileCard card(const ConfigurationProfileItem& profile)
{
    ConfigurationProfileCard c;
    c.id = profile.id;
    c.profileName = profile.profileName;
    c.severity = PrivacyHubBadges::severityBadge(profile.severity);
    // Only an absent organization gets the "unknown" text; an empty one is inserted as it is.
    c.identifierLine = t("guardProfileIdentity"_key, profile.profileIdentifier,
                         profile.organization.value_or(t("guardProfileOrganizationUnknown"_key)));
    c.reasons = GuardKitTexts::worded(profile.suspiciousReasons);
    return c;
}

} // namespace zelvix::ConfigurationProfilesPresenter
