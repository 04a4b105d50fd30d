#pragma once

#include "MountTable.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

namespace zelvix::platform {

/// Watches the mount table for volumes as they are mounted: the kernel marks its mount table
/// file when the table changes, and the watch then reads it again and hands over the entries
/// whose mount points are new, on the watch's own thread. Destroying the watch stops it and
/// waits for that thread.
class MountTableWatch
{
public:
    using Handler = std::function<void(const QList<MountTableEntry>& mounted)>;

    virtual ~MountTableWatch() = default;

    /// The entries of `after` whose mount points `before` does not have, in `after`'s order.
    static QList<MountTableEntry> mountedSince(const QList<MountTableEntry>& before,
                                               const QList<MountTableEntry>& after);

    /// A running watch over `table` (this process's mount table unless given); none when the
    /// table cannot be opened.
    static std::unique_ptr<MountTableWatch>
    start(Handler handler, const QString& table = QStringLiteral("/proc/self/mountinfo"));
};

} // namespace zelvix::platform
