#pragma once

#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One of the network doctor's three ping gauges as the screen draws it; QML reads the tints
/// as their colours.
struct PingGaugeContent
{
    Q_GADGET
    QML_VALUE_TYPE(pingGaugeContent)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString host MEMBER host CONSTANT)
    Q_PROPERTY(QString latencyText MEMBER latencyText CONSTANT)
    Q_PROPERTY(QColor latencyColor READ latencyColor CONSTANT)
    /// The card's outline colour.
    Q_PROPERTY(QColor accent READ accentColor CONSTANT)

public:
    QString title;
    QString host;
    QString latencyText;
    Tint latencyTint = Tint::secondary;
    Tint accent = Tint::blue;

    QColor latencyColor() const { return Tints::color(latencyTint); }
    QColor accentColor() const { return Tints::color(accent); }

    bool operator==(const PingGaugeContent&) const = default;
};

} // namespace zelvix
