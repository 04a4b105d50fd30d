#pragma once

#include "DirectoryHandle.h"
#include "FileEntry.h"
#include "FileIdentity.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace zelvix::platform {

/// One regular file held open for writing by the shredder. Movable, not copyable; closes
/// itself. Use it from one thread at a time.
class WritableFile
{
public:
    WritableFile() = default;
    WritableFile(int fd, QString path, std::int64_t size, FileIdentity identity);
    ~WritableFile();
    WritableFile(WritableFile&& other) noexcept;
    WritableFile& operator=(WritableFile&& other) noexcept;
    WritableFile(const WritableFile&) = delete;
    WritableFile& operator=(const WritableFile&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    const QString& path() const { return m_path; }
    /// The file's length in bytes when it was opened.
    std::int64_t size() const { return m_size; }
    FileIdentity identity() const { return m_identity; }
    /// The descriptor, for the platform implementation only.
    int descriptor() const { return m_fd; }

private:
    int m_fd = -1;
    QString m_path;
    std::int64_t m_size = 0;
    FileIdentity m_identity;
};

/// The descriptor calls the file shredder is built from. Every call works relative to an
/// open folder and acts on the entry the caller described, never on what a path resolves
/// to later: a link is never followed, and an entry that was swapped for another file since
/// it was described is refused. Failures that matter throw `FileSystemError`; the calls whose
/// results the shredder ignores report nothing. `system()` is this host's; tests derive from
/// it to make a call fail or to watch what is written. No state; any thread.
class ShreddingOperations
{
public:
    virtual ~ShreddingOperations() = default;

    /// The host's operations.
    static ShreddingOperations& system();

    /// Where a queued item lies: the folder holding it, opened along `path` as the user named
    /// the item (links on the way to it are followed; the item itself is never looked
    /// through), and the item as it is now, a link as a link.
    struct Location
    {
        DirectoryHandle folder;
        /// Absent when nothing is at the path (the folder included).
        std::optional<FileEntry> entry;
    };
    /// Throws when the path names no item ("/") or its folder exists but cannot be opened.
    virtual Location locate(const NativePath& path);
    /// The folder itself as it is now (its device tells where a mount point begins).
    virtual FileEntry describeSelf(const DirectoryHandle& folder);
    /// The sub-folder `entry` of `parent`, opened without following a link; throws when it
    /// cannot be opened or is no longer that folder.
    virtual DirectoryHandle openFolder(const DirectoryHandle& parent, const FileEntry& entry);
    /// The direct entries of `folder`, hidden ones included, in the order the file system
    /// gives them; throws when it cannot be listed.
    virtual std::vector<FileEntry> list(const DirectoryHandle& folder);
    /// Whether the entry is where another mount begins (a folder or a single file mounted
    /// there, from the same disk or another), told by the mount itself (see `MountBoundary`).
    virtual bool isMountPoint(const DirectoryHandle& parent, const FileEntry& entry);

    /// Clears the immutable and append-only flags of the regular file or folder `entry` and
    /// sets its permissions to owner read, write and execute only (0700), through a
    /// descriptor of the entry itself. Results are ignored: a flag that needs more rights
    /// simply stays, and an entry that is no longer the one described is left alone. Answers
    /// the permission bits it had, when they could be read.
    virtual std::optional<unsigned> unlock(const DirectoryHandle& parent, const FileEntry& entry);
    /// Gives the entry back the permission bits `unlock` answered (a file that stays after
    /// a failure keeps its own); result ignored.
    virtual void setPermissions(const DirectoryHandle& parent, const FileEntry& entry, unsigned mode);
    /// Removes every extended attribute of the regular file `entry` through a descriptor of
    /// it; results are ignored.
    virtual void stripExtendedAttributes(const DirectoryHandle& parent, const FileEntry& entry);

    /// Opens the regular file `entry` for writing at offset 0, without truncating it, and
    /// without blocking or following a link. Throws unless the open file is still `entry`
    /// (same device and inode, a regular file).
    virtual WritableFile openForWriting(const DirectoryHandle& parent, const FileEntry& entry);
    /// Whether writing over the open file reaches the blocks that hold its content now. Only
    /// on a file system known to write in place (ext2/3/4, xfs, tmpfs, vfat, exfat), and there
    /// not for a file sharing blocks with another (a reflinked copy, a snapshot). Copy-on-write,
    /// overlay, FUSE and unknown file systems answer false.
    virtual bool overwritesInPlace(const DirectoryHandle& parent, const FileEntry& entry);
    /// A part of a file that holds blocks on the disk: `length` bytes from `offset`.
    struct Range
    {
        std::int64_t offset = 0;
        std::int64_t length = 0;
        bool operator==(const Range&) const = default;
    };
    /// The parts of the open file that hold blocks, in order; the holes of a sparse file are
    /// left out. The whole length where the file system cannot tell.
    virtual std::vector<Range> allocatedRanges(WritableFile& file);
    /// Moves to `offset` from the start; throws on failure.
    virtual void seek(WritableFile& file, std::int64_t offset);
    /// Writes all of `data` at the current position; throws on failure.
    virtual void write(WritableFile& file, const char* data, std::size_t size);
    /// Goes back to offset 0; throws on failure.
    virtual void rewind(WritableFile& file);
    /// Asks the file system to put the file's content on the storage medium; result ignored.
    virtual void synchronize(WritableFile& file);
    /// Cuts the file to length 0; result ignored.
    virtual void truncate(WritableFile& file);
    /// Fills `data` with bytes from the system's cryptographically secure generator.
    virtual void fillRandom(char* data, std::size_t size);

    /// Gives `entry` the name `newName` in the same folder, never replacing an existing
    /// name; false when that fails.
    virtual bool rename(const DirectoryHandle& folder, const FileEntry& entry, const QByteArray& newName);
    /// Removes the name `name` (a file, a link or a special file) from `folder`; throws.
    virtual void removeName(const DirectoryHandle& folder, const QByteArray& name);
    /// Removes the empty folder `name` from `parent`; throws.
    virtual void removeFolder(const DirectoryHandle& parent, const QByteArray& name);
};

} // namespace zelvix::platform
