#pragma once

#include "cleanup/APFSSnapshotItem.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace zelvix {

/// The looks of the local snapshots tab (QML: the namespace `APFSSnapshots`). Every value name
/// is unique in the namespace, so QML reads them unscoped.
namespace APFSSnapshots {
Q_NAMESPACE

/// What the list area shows.
/// `Unavailable`: this system keeps no local snapshots of that kind (no Time Machine tool):
/// the tab says so once and offers nothing, rather than an all-clear for a facility it lacks.
enum class ListArea { Loading, List, Empty, Unavailable };
Q_ENUM_NS(ListArea)

/// A row's type colour: Time Machine's, or every other snapshot's.
enum class Tint { Purple, Blue };
Q_ENUM_NS(Tint)
} // namespace APFSSnapshots

/// One snapshot's row on the local snapshots tab.
struct APFSSnapshotRow
{
    Q_GADGET
    QML_VALUE_TYPE(apfsSnapshotRow)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString name MEMBER name CONSTANT)
    Q_PROPERTY(QString typeLabel MEMBER typeLabel CONSTANT)
    Q_PROPERTY(zelvix::APFSSnapshots::Tint tint MEMBER tint CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString date MEMBER date CONSTANT)

public:
    QString id;
    QString name;
    QString typeLabel;
    APFSSnapshots::Tint tint = APFSSnapshots::Tint::Blue;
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
