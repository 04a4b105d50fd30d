#pragma once

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The battery-health tile and advice line as QML draws them; `present` is false (and the rest
/// empty) without a health reading.
struct BatteryHealthTileItem
{
    Q_GADGET
    QML_VALUE_TYPE(batteryHealthTile)
    Q_PROPERTY(bool present MEMBER present CONSTANT)
    Q_PROPERTY(QString trailingText MEMBER trailingText CONSTANT)
    Q_PROPERTY(QColor trailingColor MEMBER trailingColor CONSTANT)
    Q_PROPERTY(QString cyclesText MEMBER cyclesText CONSTANT)
    Q_PROPERTY(double cycleFraction MEMBER cycleFraction CONSTANT)
    Q_PROPERTY(QColor barColor MEMBER barColor CONSTANT)
    Q_PROPERTY(QString advice MEMBER advice CONSTANT)

public:
    bool present = false;
    QString trailingText;
    QColor trailingColor;
    QString cyclesText;
    double cycleFraction = 0;
    QColor barColor;
    QString advice;

    friend bool operator==(const BatteryHealthTileItem&, const BatteryHealthTileItem&) = default;
};

} // namespace zelvix
