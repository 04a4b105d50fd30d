#pragma once

#include "StorageLensItem.h"
#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

/// One category card of the storage lens, as shown.
struct StorageLensCard
{
    Q_GADGET
    QML_VALUE_TYPE(storageLensCard)
    Q_PROPERTY(QString cardId MEMBER id CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    /// Its drawn colour (as `tintColor`: a delegate's `color` is its own).
    Q_PROPERTY(QColor tintColor READ tintColor CONSTANT)
    Q_PROPERTY(QString totalText MEMBER totalText CONSTANT)
    Q_PROPERTY(double totalBytes MEMBER totalBytes CONSTANT)
    /// The bar segment's help.
    Q_PROPERTY(QString help MEMBER help CONSTANT)
    /// The one card open to its items.
    Q_PROPERTY(bool expanded MEMBER expanded CONSTANT)
    /// Its largest items.
    Q_PROPERTY(QList<zelvix::StorageLensItem> items MEMBER items CONSTANT)

public:
    QString id;
    QString title;
    QString icon;
    /// Its category's colour; QML reads the drawn `tintColor`.
    Tint tint = Tint::accent;
    QString totalText;
    double totalBytes = 0;
    QString help;
    bool expanded = false;
    QList<StorageLensItem> items;

    QColor tintColor() const { return Tints::color(tint); }

    friend bool operator==(const StorageLensCard&, const StorageLensCard&) = default;
};

} // namespace zelvix
