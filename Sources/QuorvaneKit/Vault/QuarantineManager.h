#pragma once

#include "DirectoryHandle.h"
#include "FindingCategory.h"
#include "HostPaths.h"
#include "NativePath.h"
#include "QuarantineRecord.h"
#include "QuarantineRestoreOutcome.h"
#include "QuarantineTarget.h"
#include "SafetyGuard.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <QString>
#include <QUrl>

namespace zelvix {

/// The security module's user-level quarantine vault. A suspicious file or folder is moved
/// into its own item folder under "Zelvix/Guard/QuarantineVault" in the user's data folder,
/// made unreadable and described by a `metadata.json` beside it; it can be listed, put back
/// or deleted for good. Runs with the user's rights.
///
/// A folder on the way that is a link is resolved once and the place it leads to is checked
/// by the guard; from there moves go through descriptors opened without following links,
/// and never replace anything. A restore is checked by the guard too, and never lands in a
/// start-up place (autostart, systemd, launch folders) its record did not come from. Across file systems the
/// item is copied, synced and compared before its original goes, so a failure leaves it in its place. An item
/// leaves its place only together with its metadata. Records read back from disk are trusted only for paths
/// that stay inside their own item folder, and restored only when the vault's seal still matches
/// them (`VaultSeal`) and the payload its digest: an edited record is refused.
///
/// Holds no state besides its folders: the list is read from disk on every call. Not
/// synchronised: callers run one operation at a time (the Guard engine does).
class QuarantineManager
{
public:
    /// The vault in the user's data folder on the real host.
    static QuarantineManager& shared();
    /// The user's data folder ($XDG_DATA_HOME, default ~/.local/share).
    static QString defaultDataFolder();

    /// Creates the vault folder when it is missing (errors ignored).
    explicit QuarantineManager(QString dataFolder = defaultDataFolder(),
                               platform::HostPaths hostPaths = platform::HostPaths());
    virtual ~QuarantineManager() = default;
    QuarantineManager(const QuarantineManager&) = delete;
    QuarantineManager& operator=(const QuarantineManager&) = delete;

    QUrl vaultDirectoryURL() const;
    /// Creates the vault and its missing parents as private folders (0700); never fails.
    void ensureVaultDirectoryExists() const;

    /// Moves the item at `url` into a new item folder and answers its record. Throws
    /// `QuarantineError` (a failed file-system call as one naming its path and the system's
    /// reason) or `SafetyError`; on any throw the item is still at its place.
    QuarantineRecord isolate(const QUrl& url, const GuardSentence& threat, FindingCategory category);
    /// The same for a path as the file system stores it: a name that is not UTF-8 is moved by
    /// its bytes, and its record keeps them beside the URLs' display texts.
    QuarantineRecord isolate(const platform::NativePath& path, const GuardSentence& threat,
                             FindingCategory category);
    /// The same for a finding's file: it moves only while the item at the path is the file the
    /// finding read (device and inode, size, digest, as far as the target names them); any
    /// other item there is left alone and `fileNotFound` is thrown for the path. The record keeps
    /// `threat` as it is and its Polish text as the threat's name.
    QuarantineRecord isolate(const QuarantineTarget& target, const GuardSentence& threat,
                             FindingCategory category);
    /// Moves the payload back to `originalURL` with its old permission bits, set-id and sticky
    /// bits excepted (the outcome names the ones dropped), and removes the item folder. Throws
    /// `QuarantineError` or `SafetyError`: `metadataCorrupted` naming the "metadata.json" for a
    /// record that is not as the vault sealed it, naming the payload for a payload that no longer
    /// has the record's digest; `SafetyError::persistenceDestination` for an unsealed (earlier)
    /// record that would go into a start-up place.
    QuarantineRestoreOutcome restore(const QuarantineRecord& record);
    /// Removes the item folder with everything in it; a missing one is fine. Throws
    /// `QuarantineError`.
    void permanentlyDelete(const QuarantineRecord& record);
    /// Every readable record, newest first; never throws.
    QList<QuarantineRecord> listQuarantinedItems() const;

    /// The lower-case hexadecimal SHA-256 of the regular file at the URL's path; throws
    /// `platform::FileSystemError` when it cannot be read (a folder, say).
    static QString computeSHA256(const QUrl& url);

protected:
    /// Writes the item's "metadata.json" whole; throws `platform::FileSystemError`.
    virtual void writeMetadata(const QString& path, const QByteArray& contents) const;

private:
    QuarantineRecord isolateItem(const QUrl& url, const QuarantineTarget& target, const GuardSentence& threat,
                                 FindingCategory category);
    /// The digest of the file at a host path, read without moving its access time.
    static QString digestOf(const platform::NativePath& hostPath);
    QuarantineRestoreOutcome restoreItem(const QuarantineRecord& record);
    void deleteItem(const QuarantineRecord& record);

    QString vaultPath() const;
    /// Opens the vault, making what is missing; throws `platform::FileSystemError`.
    platform::DirectoryHandle openVault() const;
    /// The folder that holds the vault and its seal key, made the same way.
    platform::DirectoryHandle openSealFolder() const;
    platform::DirectoryHandle openVaultFolder(const QStringList& parts) const;
    /// The item folder's name when the record's payload path lies directly in it.
    QString checkedItemName(const QuarantineRecord& record) const;
    /// Opens the item folder named by the record; closed when it is gone.
    platform::DirectoryHandle openItem(const platform::DirectoryHandle& vault, const QString& itemName) const;

    QString m_dataFolder;
    platform::HostPaths m_hostPaths;
    SafetyGuard m_guard;
};

} // namespace zelvix
