#pragma once

#include "CleanupItemRow.h"
#include "design/Tint.h"
#include "TintColor.h"

#include <QColor>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace zelvix {

struct DiskHogZone;

/// One space-hog zone as its card shows it: texts' keys, tint, total, what it offers and its
/// items. Plain value.
struct SpaceHogZoneRow
{
    Q_GADGET
    QML_VALUE_TYPE(spaceHogZoneRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    /// Key case names of the texts.
    Q_PROPERTY(QString titleKey MEMBER titleKey CONSTANT)
    Q_PROPERTY(QString descKey MEMBER descKey CONSTANT)
    Q_PROPERTY(QString icon MEMBER icon CONSTANT)
    /// The badge's drawn colour.
    Q_PROPERTY(QColor color READ color CONSTANT)
    /// QML reads byte counts as numbers.
    Q_PROPERTY(double totalBytes READ totalBytesValue CONSTANT)
    /// The folder the reveal button shows; empty for none.
    Q_PROPERTY(QString primaryPath MEMBER primaryPath CONSTANT)
    Q_PROPERTY(bool canThinSnapshots MEMBER canThinSnapshots CONSTANT)
    Q_PROPERTY(bool canEmptyTrash MEMBER canEmptyTrash CONSTANT)
    Q_PROPERTY(bool canCleanDirectly MEMBER canCleanDirectly CONSTANT)
    /// In the order found.
    Q_PROPERTY(QList<zelvix::CleanupItemRow> items MEMBER items CONSTANT)

public:
    QString id;
    QString titleKey;
    QString descKey;
    QString icon;
    /// The badge's colour (the accent for a row made without a zone); QML reads the drawn `color`.
    Tint tint = Tint::accent;
    qint64 totalBytes = 0;
    QString primaryPath;
    bool canThinSnapshots = false;
    bool canEmptyTrash = false;
    bool canCleanDirectly = false;
    QList<CleanupItemRow> items;

    double totalBytesValue() const { return double(totalBytes); }
    QColor color() const { return Tints::color(tint); }
    static SpaceHogZoneRow of(const DiskHogZone& zone);
};

} // namespace zelvix
