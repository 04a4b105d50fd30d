#pragma once

#include "FileEntry.h"

#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace zelvix::platform {

/// An open folder that every walk and removal works relative to, so no name is resolved
/// twice and no symbolic link is followed out of the folder being cleaned. Movable, not
/// copyable; closes itself. Use it from one thread at a time.
class DirectoryHandle
{
public:
    DirectoryHandle() = default;
    ~DirectoryHandle();
    DirectoryHandle(DirectoryHandle&& other) noexcept;
    DirectoryHandle& operator=(DirectoryHandle&& other) noexcept;
    DirectoryHandle(const DirectoryHandle&) = delete;
    DirectoryHandle& operator=(const DirectoryHandle&) = delete;

    /// Opens the folder at `path`. The `anchor` (a folder the caller trusts, usually the
    /// home folder) is opened as it is; every component of `path` below it is opened
    /// without following a link. Without an anchor, or when `path` is not below it, only
    /// the last component must not be a link. A link anywhere on that way gives a closed
    /// handle, as does a missing or unreadable folder.
    static DirectoryHandle open(const QString& path, const QString& anchor = {});
    /// The same for a path as the file system stores it: every component is opened by its
    /// own bytes. "." and ".." components give a closed handle.
    static DirectoryHandle open(const NativePath& path, const NativePath& anchor = {});

    /// The entry at `path` as it describes itself (a link is a link), its folder opened as
    /// `open` does; absent when nothing is there, it cannot be read or a link lies on the way.
    static std::optional<FileEntry> describe(const QString& path, const QString& anchor = {});
    /// The same for a path as the file system stores it.
    static std::optional<FileEntry> describe(const NativePath& path, const NativePath& anchor = {});

    bool isOpen() const { return m_fd >= 0; }
    /// The folder's path for showing (see `FileEntry::path`).
    const QString& path() const { return m_path; }
    /// The folder's path as the file system stores it.
    const NativePath& nativePath() const { return m_nativePath; }
    /// The descriptor, for the platform implementation only.
    int descriptor() const { return m_fd; }

    /// Opens the sub-folder `entry` of this folder without following a link.
    DirectoryHandle openChild(const FileEntry& entry) const;
    /// True when the entry `entry` of this folder is the root of another mount than this
    /// folder's (a bind mount from the same disk included, which `device` cannot tell): a walk
    /// that removes, measures or shreds does not go past it.
    bool isMountPoint(const FileEntry& entry) const;

    /// The folder's direct entries (hidden ones included) described by the entries
    /// themselves; absent when the folder cannot be read. Entries that vanish while
    /// listed are left out.
    std::optional<std::vector<FileEntry>> entries() const;
    /// The direct entries of each of `folders` (absent for a closed handle or one that cannot
    /// be read), in their order, the folders listed and their entries described side by side on
    /// several threads: on a cold disk each description waits for its inode, and a scan that
    /// described a few hundred entries one after another waited tens of milliseconds before its
    /// walk began. Without `describes`, every entry as `entries` gives it; with it, the entries
    /// as `typedEntries` gives them, those it accepts (asked on the calling thread, in order)
    /// described in full, and left out when they vanished meanwhile. A thread takes about
    /// `perThread` descriptions: fewer cost less than waking a helper on a warm disk.
    static std::vector<std::optional<std::vector<FileEntry>>>
    entriesOfEach(const std::vector<const DirectoryHandle*>& folders,
                  const std::function<bool(const FileEntry& listed)>& describes = {},
                  std::size_t perThread = 16);
    /// The direct entries as the listing names them, with the type the listing gives
    /// (`d_type`) and nothing else read: sizes, times, owner, device and inode are 0. An
    /// entry whose type the listing does not tell is described as `entry` describes it (and
    /// left out when it vanished meanwhile).
    std::optional<std::vector<FileEntry>> typedEntries() const;
    /// The names of the direct entries only, with no properties read.
    std::optional<std::vector<QByteArray>> names() const;
    /// One entry of this folder, described by the entry itself; absent when it cannot be read.
    std::optional<FileEntry> entry(const QByteArray& nativeName) const;
    /// The folder itself.
    std::optional<FileEntry> self() const;
    /// The target text of the link `entry` of this folder; absent when it cannot be read.
    std::optional<QString> linkTarget(const FileEntry& entry) const;

private:
    DirectoryHandle(int fd, NativePath path);

    int m_fd = -1;
    QString m_path;
    NativePath m_nativePath;
};

} // namespace zelvix::platform
