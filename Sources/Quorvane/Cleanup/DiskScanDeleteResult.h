#pragma once

#include <QSet>
#include <QString>

#include <cstdint>

namespace zelvix {

/// What one deletion run achieved. Items skipped because the run was told to stop count
/// neither as deleted nor as failed. Plain value; any thread.
struct DiskScanDeleteResult
{
    /// The scan-time sizes of the deleted items, each path once.
    std::int64_t freedBytes = 0;
    /// The `id` of every deleted item.
    QSet<QString> deletedIDs;
    /// Items whose deletion failed.
    int failedCount = 0;
};

} // namespace zelvix
