#pragma once

#include "MountTable.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <cstdint>
#include <memory>

namespace zelvix::platform::detail {

/// This process's mount table as last read, with each mount's point by its id.
struct MountTableView
{
    QList<MountTableEntry> entries;
    /// Each entry's mount point as the file system stores it, in the same order.
    QList<QByteArray> nativePoints;
    /// The mount point of each mount, by the id `statx` gives every entry on it.
    QHash<std::uint64_t, QString> pointOf;
};

/// The whole text behind `fd` from its start (a mount table's descriptor, kept open).
QByteArray readWholeTable(int fd);

/// The mount table read once and kept until the kernel says it changed: the table's
/// descriptor signals a change to `poll`, and the mount namespace is checked too, so a run of
/// thousands of Trash moves reads the table once, not once a move. Any thread.
class MountTableSnapshot
{
public:
    /// The table as it is now.
    static std::shared_ptr<const MountTableView> current();
};

} // namespace zelvix::platform::detail
