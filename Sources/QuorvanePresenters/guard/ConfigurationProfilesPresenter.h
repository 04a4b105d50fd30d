#pragma once

#include "ConfigurationProfilesReport.h"
#include "guard/PrivacyHubBadges.h"
#include "design/Tint.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// One risk flag of the profiles section, on its capsule.
struct RiskIndicatorPill
{
    QString title;
    QString icon;
    bool isActive = false;
    /// The symbol and the title: red while active, else secondary.
    Tint tint = Tint::secondary;
    /// Red while active, else green.
    Tint dotTint = Tint::green;

    friend bool operator==(const RiskIndicatorPill&, const RiskIndicatorPill&) = default;
};

/// One suspicious profile's card.
struct ConfigurationProfileCard
{
    QString id;
    QString profileName;
    /// Red whatever the severity.
    SeverityBadge severity;
    /// "ID: <identifier> • Org: <organization or "Nieznana">".
    QString identifierLine;
    QStringList reasons;

    friend bool operator==(const ConfigurationProfileCard&, const ConfigurationProfileCard&) = default;
};

/// The summary card over the pills, while there is a report.
struct ConfigurationProfilesSummary
{
    /// "Zainstalowane profile: 5 • Zarządzanie MDM: Brak".
    QString detailText;
    /// "2 anomalii" (red, one noun form for every count) or "Brak podejrzanych profili" (green).
    QString statusText;
    Tint statusTint = Tint::green;

    friend bool operator==(const ConfigurationProfilesSummary&,
                           const ConfigurationProfilesSummary&) = default;
};

/// What the configuration profiles section shows.
struct ConfigurationProfilesSectionContent
{
    std::optional<ConfigurationProfilesSummary> summary;
    /// The three risk pills while there is a report, else none.
    QList<RiskIndicatorPill> pills;
    QList<ConfigurationProfileCard> cards;
    /// The clean card stands in for the cards; its text follows the audit.
    bool showsCleanCard = true;
    QString cleanText;
};

/// The configuration profiles section of the Guard privacy hub, as fixed Polish texts.
namespace ConfigurationProfilesPresenter {

ConfigurationProfilesSectionContent content(const std::optional<ConfigurationProfilesReport>& report,
                                            bool isLoading);
RiskIndicatorPill riskIndicatorPill(const QString& title, bool isActive, const QString& icon);
ConfigurationProfileCard card(const ConfigurationProfileItem& profile);

} // namespace ConfigurationProfilesPresenter

} // namespace zelvix
