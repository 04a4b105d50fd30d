#pragma once

#include "CleanupItemRow.h"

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
    /// A `SystemColors` name.
    Q_PROPERTY(QString tint MEMBER tint CONSTANT)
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
    QString tint;
    qint64 totalBytes = 0;
    QString primaryPath;
    bool canThinSnapshots = false;
    bool canEmptyTrash = false;
    bool canCleanDirectly = false;
    QList<CleanupItemRow> items;

    double totalBytesValue() const { return double(totalBytes); }
    static SpaceHogZoneRow of(const DiskHogZone& zone);
};

} // namespace zelvix
