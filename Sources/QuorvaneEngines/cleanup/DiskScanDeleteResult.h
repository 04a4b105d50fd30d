#pragma once

#include "cleanup/DiskScanItem.h"

#include <QSet>
#include <QString>

#include <cstdint>
#include <vector>

namespace zelvix {

/// What one deletion run achieved. Items skipped because the run was told to stop count
/// neither as deleted nor as failed. Plain value; any thread.
struct DiskScanDeleteResult
{
    /// The bytes that left the disk (see `platform::RemovalResult::removedBytes`: the blocks
    /// the disk got back, or for a move to the Trash the blocks that moved), counted for
    /// partly removed items too.
    std::int64_t freedBytes = 0;
    /// The `id` of every deleted item.
    QSet<QString> deletedIDs;
    /// Items whose deletion failed.
    int failedCount = 0;
    /// Items removed only up to a mount point inside them (or not moved to the Trash for
    /// one): what is mounted there, from elsewhere, stays with the folders holding it.
    int leftAtMountsCount = 0;
    /// Items that stayed but lost part of what they held (stopped at a mount point inside
    /// them, or partly moved), each described and measured again after the run, so the list
    /// shows what is left there rather than the scan-time figure.
    std::vector<DiskScanItem> remeasured;
};

} // namespace zelvix
