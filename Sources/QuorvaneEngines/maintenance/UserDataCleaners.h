#pragma once

#include "maintenance/CleanupResult.h"
#include "maintenance/MaintenanceEnvironment.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace zelvix {

/// Cleaners of user data that needs care: the Mail databases are only compacted, user
/// files go to the Trash, and the Trash itself is emptied. Only the Mail compaction
/// fails (while Mail runs). Blocking; any thread.
class UserDataCleaners
{
public:
    explicit UserDataCleaners(const MaintenanceEnvironment& env) : m_env(env) {}

    /// Mail's own folder below the home folder, where its index databases are.
    static inline const QString mailFolder = QStringLiteral("Library/Mail");

    /// Runs "VACUUM; REINDEX;" on Mail's index databases; throws `MaintenanceActionError`
    /// with the refusal text while Mail runs.
    CleanupResult vacuumMailDatabases() const;
    /// Empties the whole Trash; the bytes that left the disk, as the removal measured them.
    /// `progress`, when given, follows every trashed item.
    std::int64_t emptyTrash(const platform::RemovalProgress& progress = {}) const;
    /// Moves partial downloads untouched for an hour to the Trash (own temporary files are removed).
    CleanupResult cleanIncompleteDownloads() const;
    /// Moves old disk images, installers and archives at the top of Downloads and the Desktop to the Trash.
    CleanupResult cleanOldInstallersAndArchives(int olderThanDays) const;
    /// Moves what removed applications left behind to the Trash.
    CleanupResult cleanAppLeftovers() const;

    /// The measured size of the Trash.
    std::int64_t inspectTrashSize() const;

private:
    const MaintenanceEnvironment& m_env;
};

} // namespace zelvix
