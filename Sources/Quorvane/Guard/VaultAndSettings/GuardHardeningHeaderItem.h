#pragma once

#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// The hardening section's score as it draws: nothing but `hasReport` false before the first audit;
/// QML reads the tint as the drawn `color`.
struct GuardHardeningHeaderItem
{
    Q_GADGET
    QML_VALUE_TYPE(guardHardeningHeader)
    Q_PROPERTY(bool hasReport MEMBER hasReport CONSTANT)
    Q_PROPERTY(QString scoreText MEMBER scoreText CONSTANT)
    Q_PROPERTY(QColor color READ color CONSTANT)

public:
    bool hasReport = false;
    QString scoreText;
    Tint tint = Tint::secondary;

    QColor color() const { return Tints::color(tint); }

    friend bool operator==(const GuardHardeningHeaderItem&, const GuardHardeningHeaderItem&) = default;
};

} // namespace zelvix
