#pragma once

#include "DirectoryHandle.h"
#include "NativePath.h"
#include "RemovalResult.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <sys/types.h>

namespace zelvix::platform {

/// What an item is and who owns it, judged on the item itself (a link is a link).
struct ItemAttributes
{
    bool isDirectory = false;
    bool isSymbolicLink = false;
    std::int64_t sizeBytes = 0;
    /// Permission bits with the set-id and sticky bits.
    mode_t mode = 0;
    uid_t ownerId = 0;
    gid_t groupId = 0;
};

/// Descriptor-based moves of files, links and whole folders between open folders, for
/// callers that must never lose an item between two places. Names are single path
/// components; nothing here follows a symbolic link. Blocking; any thread. Failures throw
/// `FileSystemError` unless said otherwise.
namespace ItemTransfer {

/// The link resolution of `logicalPath` as if `root` were "/": links are followed but never
/// out of `root`. The longest existing leading part is resolved, the rest is appended with
/// its "." and ".." folded as written. The answer is logical again (no `root` in front).
QString resolveInRoot(const QString& root, const QString& logicalPath);
/// The same on the bytes of a path: every component is looked up by its own bytes.
NativePath resolveInRoot(const QString& root, const NativePath& logicalPath);

/// The attributes of the entry `name` of `folder`; nothing with errno set when it cannot be read.
std::optional<ItemAttributes> attributes(const DirectoryHandle& folder, const QByteArray& name);

/// Makes the folder `name` in `folder` (an existing one is fine) and opens it without
/// following a link.
DirectoryHandle makeDirectory(const DirectoryHandle& folder, const QByteArray& name, mode_t mode);

/// Opens or makes every folder of `path` below "/" (links refused on the way).
DirectoryHandle makePath(const QString& path, mode_t mode);
/// The same for a path as the file system stores it, each component made by its bytes.
DirectoryHandle makePath(const NativePath& path, mode_t mode);

/// The longest name the file system of `folder` takes, in bytes (NAME_MAX when it cannot say).
qsizetype nameLimit(const DirectoryHandle& folder);

/// Renames without replacing anything at the destination. Answers 0 or the error number
/// (EXDEV when the two folders lie on different file systems).
int rename(const DirectoryHandle& from, const QByteArray& fromName, const DirectoryHandle& to,
           const QByteArray& toName);

/// Copies the item (a file, a link as a link, a folder with everything in it) with its
/// permission bits, access and modification times (to the nanosecond), user extended
/// attributes and POSIX access lists, each file synced to disk and read back to compare its digest with the
/// original. Throws on the first failure (an attribute the destination refuses is one)
/// after removing what it copied.
void copy(const DirectoryHandle& from, const QByteArray& fromName, const DirectoryHandle& to,
          const QByteArray& toName);

/// Removes the entry (a folder with everything in it, `FileRemover`'s rules). Answers 0 or
/// the error number that kept it; `result` says how much went.
int remove(const DirectoryHandle& folder, const QByteArray& name, RemovalResult* result = nullptr);

/// Sets the permission bits of the entry unless it is a symbolic link; false when refused
/// or when the entry is a link.
bool setMode(const DirectoryHandle& folder, const QByteArray& name, mode_t mode);

/// Gives a folder and every folder in it `folderMode` (links not followed, files untouched).
void setFolderModes(const DirectoryHandle& folder, const QByteArray& name, mode_t folderMode);

} // namespace ItemTransfer

} // namespace zelvix::platform
