#pragma once

#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One of the developer-project sweeper's three overview tiles.
struct DevProjectTile
{
    Q_GADGET
    QML_VALUE_TYPE(devProjectTile)
    Q_PROPERTY(QString tileId MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    /// Its drawn colour (as `tintColor`: a delegate's `color` is its own).
    Q_PROPERTY(QColor tintColor READ tintColor CONSTANT)

public:
    /// Which tile: its icon's name.
    QString id;
    QString title;
    QString value;
    QString icon;
    /// Its colour; QML reads the drawn `tintColor`.
    Tint tint = Tint::accent;

    QColor tintColor() const { return Tints::color(tint); }

    friend bool operator==(const DevProjectTile&, const DevProjectTile&) = default;
};

} // namespace zelvix
