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

    /// { icon, title, value, caption, level } with the level's name, as QML reads a card.
    QVariantMap toVariant() const;

    friend bool operator==(const InsightCardContent&, const InsightCardContent&) = default;
};

} // namespace zelvix
