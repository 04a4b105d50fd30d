#pragma once

#include "cleanup/APFSSnapshotItem.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace zelvix {

namespace platform {
class ToolRunner;
}

/// Lists and deletes the local snapshots of a volume through the APFS tool and the Time
/// Machine tool, run with the user's own rights. Neither tool exists on Linux, so here the
/// list is empty and deletion fails. Stateless and blocking: call it from worker threads;
/// calls may run in parallel.
class APFSSnapshotsManager
{
public:
    static inline const QString apfsTool = QStringLiteral("/usr/sbin/diskutil");
    static inline const QString timeMachineTool = QStringLiteral("/usr/bin/tmutil");

    /// What became of one deletion: success, or the text of the error.
    struct Deletion
    {
        bool succeeded = false;
        QString error;
    };

    /// What became of deleting every Time Machine snapshot.
    struct BulkDeletion
    {
        /// The snapshots the tool reported as deleted.
        int count = 0;
        /// Why the tool could not start; empty when it ran.
        QString launchError;
    };

    /// The snapshots both listings know, each name once (the APFS entry wins), newest first;
    /// undated ones last in listing order. A source that fails adds nothing.
    static std::vector<APFSSnapshotItem> listSnapshots(const QString& targetDisk,
                                                       platform::ToolRunner& runner);
    static std::vector<APFSSnapshotItem> listSnapshots(const QString& targetDisk);

    /// Deletes through the Time Machine tool when the name is a Time Machine one with a
    /// stamp, else (or when that fails) through the APFS tool by UUID. The error is the APFS
    /// tool's start error or "Nie udało się usunąć migawki APFS".
    static Deletion deleteSnapshot(const APFSSnapshotItem& item, platform::ToolRunner& runner);
    static Deletion deleteSnapshot(const APFSSnapshotItem& item);

    /// Deletes every local Time Machine snapshot of the root volume.
    static BulkDeletion deleteAllTimeMachineSnapshots(platform::ToolRunner& runner);
    static BulkDeletion deleteAllTimeMachineSnapshots();

    /// The items of the APFS tool's property-list listing; nothing when it is not a
    /// dictionary with an array of dictionaries under "Snapshots".
    static std::vector<APFSSnapshotItem> parseDiskutilSnapshots(const QByteArray& output,
                                                                const QString& targetDisk);
    /// The items of the Time Machine tool's listing: the lines that begin with "com.apple.".
    static std::vector<APFSSnapshotItem> parseTmutilSnapshots(const QByteArray& output,
                                                              const QString& targetDisk);
    /// The first dot-separated piece of the name that reads as "yyyy-MM-dd-HHmmss", in local
    /// time.
    static std::optional<QDateTime> parseDateFromName(const QString& name);
    /// The "Deleted local snapshot" lines of a deletion's output.
    static int countDeletedLines(const QByteArray& output);
};

} // namespace zelvix
