#pragma once

#include "BaselineDiffReport.h"
#include "CodeSignValidator.h"
#include "HostPaths.h"
#include "PersistenceScanItem.h"
#include "SystemBaselineSnapshot.h"

#include <QFuture>
#include <QList>
#include <QMutex>
#include <QString>

#include <optional>

namespace zelvix {

/// Owns the persistence baseline: builds a `SystemBaselineSnapshot` from scanned entries,
/// keeps it in "Zelvix/Guard/guard_baseline.json" in the user's data folder and in memory,
/// loads it again at construction, clears it, and compares fresh entries with it.
///
/// One operation runs at a time (a mutex held for the whole operation, the long creation
/// included); the asynchronous forms run on Qt's global pool and wait their turn. The
/// memory copy changes only after the matching file operation succeeded. Entry paths are
/// logical and read through the `HostPaths` mapping; the validator is kept by reference and
/// must outlive the manager.
class SystemBaselineManager
{
public:
    /// The manager of the user's data folder on the real host with the shared validator.
    static SystemBaselineManager& shared();

    /// Loads the baseline file when there is a readable one; never fails.
    explicit SystemBaselineManager(QString dataFolder, platform::HostPaths hostPaths = platform::HostPaths(),
                                   CodeSignValidator& validator = CodeSignValidator::shared());
    SystemBaselineManager(const SystemBaselineManager&) = delete;
    SystemBaselineManager& operator=(const SystemBaselineManager&) = delete;

    QString baselineFilePath() const;

    std::optional<SystemBaselineSnapshot> getActiveBaseline() const;

    /// Digests and verdicts of every entry's file, written atomically, then kept. Throws
    /// `platform::FileSystemError` with the previous baseline unchanged.
    SystemBaselineSnapshot createBaselineSnapshot(const QList<PersistenceScanItem>& items);
    /// The same on the pool; the future carries the exception on failure.
    QFuture<SystemBaselineSnapshot> createBaselineSnapshotAsync(const QList<PersistenceScanItem>& items);

    /// Removes the file and forgets the baseline; throws `platform::FileSystemError` when the
    /// file stays.
    void clearBaselineSnapshot();

    /// The comparison with the kept baseline; nothing (and no file read) without one.
    std::optional<BaselineDiffReport>
    diffCurrentAgainstBaseline(const QList<PersistenceScanItem>& currentItems);
    QFuture<std::optional<BaselineDiffReport>>
    diffCurrentAgainstBaselineAsync(const QList<PersistenceScanItem>& currentItems);

    /// Compares entries by `id` (a repeated id: the last one stands); files are examined
    /// afresh. Never fails.
    BaselineDiffReport diff(const SystemBaselineSnapshot& baseline,
                            const QList<PersistenceScanItem>& currentItems) const;

private:
    struct FileFacts
    {
        std::optional<QString> digest;
        std::optional<CodeSignStatus> status;
    };
    /// The digest and verdict of the entry's file; both absent when it has none on disk.
    FileFacts examine(const PersistenceScanItem& item) const;
    BaselineModifiedItem compare(const PersistenceScanItem& previous, const PersistenceScanItem& current,
                                 const SystemBaselineSnapshot& baseline) const;

    QString m_dataFolder;
    platform::HostPaths m_hostPaths;
    CodeSignValidator& m_validator;
    mutable QMutex m_lock;
    std::optional<SystemBaselineSnapshot> m_cachedSnapshot;
};

} // namespace zelvix
