#pragma once

#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The settings' line about the next automatic scan: whether it shows, its symbol and tint (QML
/// reads the drawn colour), and its text.
struct GuardScheduleLineItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardScheduleLine)
    Q_PROPERTY(bool shown MEMBER shown CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    Q_PROPERTY(QColor iconColor READ iconColor CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)

public:
    bool shown = false;
    QString icon;
    Tint iconTint = Tint::accent;
    QString text;

    QColor iconColor() const { return Tints::color(iconTint); }

    friend bool operator==(const GuardScheduleLineItem&, const GuardScheduleLineItem&) = default;
};

} // namespace zelvix
