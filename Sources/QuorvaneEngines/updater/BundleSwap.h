#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace zelvix {

namespace platform {
class TrashService;
}

/// Puts a prepared bundle in the place of the running one in one atomic step: the new
/// bundle is copied beside the running one under a hidden name, the two are exchanged
/// (`renameat2` with RENAME_EXCHANGE), and the old one, renamed
/// "<name>-backup-<seconds>.app", goes to the Trash. Blocking; any thread.
struct BundleSwap
{
    /// Whether this user may create and rename entries in `folder`.
    std::function<bool(const QString& folder)> isWritable;
    /// Whether `path` belongs to a user other than this process's (root, for a package).
    std::function<bool(const QString& path)> ownedByAnotherUser;
    /// Exchanges two entries of one folder atomically; false with `error` set on failure.
    std::function<bool(const QString& first, const QString& second, QString& error)> exchange;
    /// Whole seconds since 1970, for the backup's name.
    std::function<std::int64_t()> now;
    platform::TrashService* trash = nullptr;

    /// The host's own calls and the user's Trash.
    static BundleSwap system();

    /// Throws `UpdateInstallError` (`destinationNotWritable`, `managedInstall` or `replaceFailed`);
    /// the running bundle is unchanged whenever it throws.
    void swap(const QString& runningBundle, const QString& newBundle) const;

    /// Throws `managedInstall` when the running bundle can be replaced only by its owner (the
    /// package manager), `destinationNotWritable` when its folder is not writable otherwise.
    void checkDestination(const QString& runningBundle) const;

    /// Whether the running bundle belongs to a system install this user cannot replace; such an
    /// install is updated by the package manager, so nothing is downloaded for it.
    bool isManagedInstall(const QString& runningBundle) const;

    /// "<name without extension>-backup-<seconds>.app".
    static QString backupName(const QString& runningBundle, std::int64_t seconds);
};

} // namespace zelvix
