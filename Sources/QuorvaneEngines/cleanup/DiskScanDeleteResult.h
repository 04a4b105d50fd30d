#pragma once

#include <QSet>
#include <QString>

#include <cstdint>

namespace zelvix {

/// What one deletion run achieved. Items skipped because the run was told to stop count
/// neither as deleted nor as failed. Plain value; any thread.
struct DiskScanDeleteResult
{
    /// The bytes that left the disk (see `platform::RemovalResult::removedBytes`), counted
    /// for partly removed items too; equal to the deleted items' scan sizes when nothing
    /// changed since the scan.
    std::int64_t freedBytes = 0;
    /// The `id` of every deleted item.
    QSet<QString> deletedIDs;
    /// Items whose deletion failed.
    int failedCount = 0;
    /// Items removed only up to a mount point inside them (or not moved to the Trash for
    /// one): what is mounted there, from elsewhere, stays with the folders holding it.
    int leftAtMountsCount = 0;
};

} // namespace zelvix
