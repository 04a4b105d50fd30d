#pragma once

#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One hardening check as the settings screen draws it: the check's names and its mark
/// (`GuardSettingsPresenter::hardeningMark`), and whether a divider follows it.
struct GuardHardeningRow
{
    Q_GADGET
    QML_VALUE_TYPE(guardHardeningRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString category MEMBER category CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QColor color READ color CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)
    Q_PROPERTY(bool showsDivider MEMBER showsDivider CONSTANT)

public:
    QString id;
    QString title;
    /// The check's category as the tables name it ("System Core").
    QString category;
    QString symbol;
    /// The mark's tint; QML reads the drawn `color`.
    Tint tint = Tint::secondary;
    QString status;
    /// Every row but the last.
    bool showsDivider = false;

    QColor color() const { return Tints::color(tint); }

    friend bool operator==(const GuardHardeningRow&, const GuardHardeningRow&) = default;
};

} // namespace zelvix
