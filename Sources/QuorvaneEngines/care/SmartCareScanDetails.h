#pragma once

#include "sweepers/MessengerAppCache.h"

#include <cstdint>
#include <vector>

namespace zelvix {

/// The breakdown of one smart care scan. The empty value has every number 0.
struct SmartCareScanDetails
{
    /// The user's "Library/Caches" folder.
    std::int64_t userCachesBytes = 0;
    /// The user's "Library/Logs" folder (old crash reports included).
    std::int64_t userLogsBytes = 0;
    /// Crash reports older than seven days, and how many.
    std::int64_t crashReportsBytes = 0;
    qint64 crashReportsCount = 0;
    /// Everything in the Trash.
    std::int64_t trashBytes = 0;
    /// Interrupted downloads in the downloads folder.
    std::int64_t brokenDownloadsBytes = 0;
    std::int64_t messengersBytes = 0;
    qint64 messengersCount = 0;
    /// The messenger applications found, as the messenger sweeper returned them; the care
    /// run cleans these.
    std::vector<MessengerAppCache> messengersApps;
    qint64 hungAppsCount = 0;
    std::int64_t reclaimableMemoryBytes = 0;
    /// Flagged autostart entries.
    qint64 threatsCount = 0;

    friend bool operator==(const SmartCareScanDetails&, const SmartCareScanDetails&) = default;
};

/// An application the scan found not answering, named so that the run can tell it again
/// (a reused pid or another program is never taken for it).
struct UnresponsiveApplication
{
    qint32 pid = 0;
    std::uint64_t startTime = 0;
    /// The launcher entry's identifier.
    QString bundleIdentifier;
    /// The name the desktop shows, for the confirmation.
    QString displayName;

    friend bool operator==(const UnresponsiveApplication&, const UnresponsiveApplication&) = default;
};

} // namespace zelvix
