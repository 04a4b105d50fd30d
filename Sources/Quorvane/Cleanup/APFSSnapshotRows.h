#pragma once

#include "APFSSnapshotItem.h"

#include <QMetaType>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// One snapshot's row on the local snapshots tab.
struct APFSSnapshotRow
{
    Q_GADGET
    QML_VALUE_TYPE(apfsSnapshotRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString typeLabel MEMBER typeLabel CONSTANT)
    /// "purple" or "blue".
    Q_PROPERTY(QString tint MEMBER tint CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)

public:
    QString id;
    QString name;
    QString typeLabel;
    QString tint;
    QString symbol;
    QString date;

    bool operator==(const APFSSnapshotRow&) const = default;
};

/// A type filter pill of the local snapshots tab.
struct SnapshotFilterPill
{
    Q_GADGET
    QML_VALUE_TYPE(snapshotFilterPill)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    /// The type's case name, empty for all (for object names).
    Q_PROPERTY(QString filter MEMBER filter CONSTANT)
    Q_PROPERTY(bool selected MEMBER selected CONSTANT)

public:
    QString title;
    QString filter;
    bool selected = false;
    /// What choosing the pill filters by; none for all.
    std::optional<APFSSnapshotType> type;

    bool operator==(const SnapshotFilterPill&) const = default;
};

} // namespace zelvix
