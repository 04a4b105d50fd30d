#pragma once

#include "PrivacyHubBadges.h"
#include "Tint.h"

#include <QVariant>
#include <QVariantMap>

#include <optional>

/// How the hub's presenters hand their values to QML: tints as colours, absent texts as null.
namespace zelvix::PrivacyHubMaps {

inline QVariant optional(const std::optional<QString>& text)
{
    return text ? QVariant(*text) : QVariant::fromValue(nullptr);
}

/// { text, color, icon }.
inline QVariantMap signature(const SignatureLabel& label)
{
    return {
        {QStringLiteral("text"), label.text},
        {QStringLiteral("color"), Tints::color(label.tint)},
        {QStringLiteral("icon"), label.icon},
    };
}

/// { text, color }.
inline QVariantMap severity(const SeverityBadge& badge)
{
    return {{QStringLiteral("text"), badge.text}, {QStringLiteral("color"), Tints::color(badge.tint)}};
}

} // namespace zelvix::PrivacyHubMaps
