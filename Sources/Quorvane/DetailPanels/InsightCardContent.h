#pragma once

#include "details/InsightCardLevel.h"

#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// What one insight card of a detail page states: the fields its view is built with, without
/// the optional action (the pages that fill these have none).
struct InsightCardContent
{
    Q_GADGET
    QML_VALUE_TYPE(insightCardContent)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
    Q_PROPERTY(zelvix::InsightCardLevels::Level level MEMBER level CONSTANT)

public:
    QString icon;
    QString title;
    QString value;
    QString caption;
    InsightCardLevel level = InsightCardLevel::Good;

    /// The card as QML reads it (this value).
    QVariant toVariant() const;

    friend bool operator==(const InsightCardContent&, const InsightCardContent&) = default;
};

} // namespace zelvix
