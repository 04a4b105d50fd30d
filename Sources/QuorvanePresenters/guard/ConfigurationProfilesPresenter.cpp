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
        summary.detailText = t(LocalizedKey::guardProfilesSummary, report->totalProfilesCount,
                               t(report->isMDMEnrolled ? LocalizedKey::guardProfilesMDMActive
                                                       : LocalizedKey::guardProfilesMDMNone));
        const qsizetype anomalies = report->suspiciousProfiles.size();
        summary.statusText =
            anomalies > 0 ? platform::PolishPlural::counted(anomalies, t(LocalizedKey::guardNounAnomalyOne),
                                                            t(LocalizedKey::guardNounAnomalyFew),
                                                            t(LocalizedKey::guardNounAnomalyMany))
                          : t(LocalizedKey::guardProfilesNoneSuspicious);
        summary.statusTint = anomalies > 0 ? Tint::red : Tint::green;
        c.summary = summary;
        c.pills = {
            riskIndicatorPill(t(LocalizedKey::guardProfilesRootCA), report->hasRootCACertificates,
                              QStringLiteral("lock.shield")),
            riskIndicatorPill(t(LocalizedKey::guardProfilesForcedProxy), report->hasForcedProxy,
                              QStringLiteral("arrow.triangle.branch")),
            riskIndicatorPill(t(LocalizedKey::guardProfilesManagedDNS), report->hasManagedDNS,
                              QStringLiteral("network.badge.shield.half.filled")),
        };
        for (const ConfigurationProfileItem& profile : report->suspiciousProfiles)
            c.cards.append(card(profile));
    }
    c.showsCleanCard = c.cards.isEmpty();
    c.cleanText = isLoading ? t(LocalizedKey::guardProfilesLoading) : t(LocalizedKey::guardProfilesClean);
    return c;
}

RiskIndicatorPill riskIndicatorPill(const QString& title, bool isActive, const QString& icon)
{
    return {title, icon, isActive, isActive ? Tint::red : Tint::secondary,
            isActive ? Tint::red : Tint::green};
}

ConfigurationProfileCard card(const ConfigurationProfileItem& profile)
{
    ConfigurationProfileCard c;
    c.id = profile.id;
    c.profileName = profile.profileName;
    c.severity = PrivacyHubBadges::severityBadge(profile.severity);
    c.identifierLine = t(LocalizedKey::guardProfileIdentity, profile.profileIdentifier,
                         profile.organization.value_or(t(LocalizedKey::guardProfileOrganizationUnknown)));
    c.reasons = GuardKitTexts::worded(profile.suspiciousReasons);
    return c;
}

} // namespace zelvix::ConfigurationProfilesPresenter
