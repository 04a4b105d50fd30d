#pragma once

#include "InsightCardLevel.h"

#include <QString>
#include <QVariantMap>

namespace zelvix {

/// What one insight card of a detail page states: the fields its view is built with, without
/// the optional action (the pages that fill these have none).
struct InsightCardContent
{
    QString icon;
    QString title;
    QString value;
    QString caption;
    InsightCardLevel level = InsightCardLevel::good;

    friend bool operator==(const InsightCardContent&, const InsightCardContent&) = default;

    /// The card as a page reads it: { icon, title, value, caption, level (its name) }.
    QVariantMap toVariant() const
    {
        return {
            {QStringLiteral("icon"), icon},
            {QStringLiteral("title"), title},
            {QStringLiteral("value"), value},
            {QStringLiteral("caption"), caption},
            {QStringLiteral("level"), InsightCardLevels::name(level)},
        };
    }
};

} // namespace zelvix
