#pragma once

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
    /// The name of its system colour.
    Q_PROPERTY(QString tint MEMBER tint CONSTANT)

public:
    /// Which tile: its icon's name.
    QString id;
    QString title;
    QString value;
    QString icon;
    QString tint;

    friend bool operator==(const DevProjectTile&, const DevProjectTile&) = default;
};

} // namespace zelvix
