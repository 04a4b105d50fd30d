#pragma once

#include "CodeSignStatus.h"
#include "ThreatSeverity.h"
#include "design/Tint.h"

#include <QString>

namespace zelvix {

/// A code-signature verdict as the hub's sections label it: its Polish name, green for the
/// three trusted verdicts and orange for the other five, and the seal symbol of the cards
/// that draw one.
struct SignatureLabel
{
    QString text;
    Tint tint = Tint::orange;
    /// "checkmark.seal" for a trusted verdict, else "exclamationmark.seal".
    QString icon;

    friend bool operator==(const SignatureLabel&, const SignatureLabel&) = default;
};

/// A severity as the hub's badges show it: its Polish name, red whatever the severity.
struct SeverityBadge
{
    QString text;
    Tint tint = Tint::red;

    friend bool operator==(const SeverityBadge&, const SeverityBadge&) = default;
};

/// A counter of a section's summary (`HubStatBadge` in QML): a symbol, the value, a label and
/// the colour its rule picked.
struct HubStat
{
    QString icon;
    QString value;
    QString label;
    Tint tint = Tint::accent;

    friend bool operator==(const HubStat&, const HubStat&) = default;
};

/// The labels every section of the Guard privacy hub draws the same way.
namespace PrivacyHubBadges {

SignatureLabel signatureLabel(CodeSignStatus status);
SeverityBadge severityBadge(ThreatSeverity severity);

} // namespace PrivacyHubBadges

} // namespace zelvix
