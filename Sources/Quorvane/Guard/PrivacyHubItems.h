#pragma once

#include "guard/PrivacyHubBadges.h"
#include "PrivacyHubSeverityItem.h"
#include "PrivacyHubSignatureItem.h"
#include "PrivacyHubStatItem.h"
#include "design/Tint.h"
#include "TintColor.h"

#include <QList>

#include <optional>

/// How the hub's presenters make their records for QML: tints as colours, an absent text as an
/// empty one with its `has...` flag off.
namespace zelvix::PrivacyHubItems {

inline void setOptional(QString& text, bool& present, const std::optional<QString>& value)
{
    present = value.has_value();
    text = value.value_or(QString());
}

inline PrivacyHubSignatureItem signature(const SignatureLabel& label)
{
    return {label.text, Tints::color(label.tint), label.icon};
}

inline PrivacyHubSeverityItem severity(const SeverityBadge& badge)
{
    return {badge.text, Tints::color(badge.tint)};
}

inline QList<PrivacyHubStatItem> stats(const QList<HubStat>& badges)
{
    QList<PrivacyHubStatItem> list;
    for (const HubStat& badge : badges)
        list.append(PrivacyHubStatItem{badge.icon, badge.value, badge.label, Tints::color(badge.tint)});
    return list;
}

} // namespace zelvix::PrivacyHubItems
