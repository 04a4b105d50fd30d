#pragma once

#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One figure of the smart care card's details panel. QML reads the tint as its colour.
struct SmartCareBadgeItem
{
    Q_GADGET
    QML_VALUE_TYPE(smartCareBadgeItem)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString value MEMBER value CONSTANT)
    Q_PROPERTY(QColor tint READ tintColor CONSTANT)

public:
    QString symbol;
    QString title;
    QString value;
    Tint tint = Tint::secondary;

    QColor tintColor() const { return Tints::color(tint); }

    bool operator==(const SmartCareBadgeItem&) const = default;
};

} // namespace zelvix
