#pragma once

#include "DirectoryHandle.h"
#include "FileEntry.h"
#include "RemovalCandidate.h"
#include "RemovalResult.h"

#include <QString>

#include <vector>

namespace zelvix::platform {

/// The one remover every cleaner uses. A link is removed as a link; a folder is emptied
/// through descriptors opened without following links, so nothing outside it is touched;
/// a mount point (another file system, a bind mount from the same disk, or a file bound onto
/// a file) is not entered or unlinked: it stays with what lies beyond it, the folders holding
/// it stay too, and the result counts it in `leftAtMounts`. What went counts the blocks the
/// disk got back (`RemovalResult::removedBytes`). Failures are counted in the result, never thrown. Blocking; any
/// thread.
class FileRemover
{
public:
    /// Removes the item at `path`: a file, a link, or a folder with everything in it.
    /// `anchor` as for `DirectoryHandle::open` (applied to the item's parent).
    static RemovalResult remove(const QString& path, const QString& anchor = {});

    /// Removes every direct entry of the folder at `path`; the folder stays. A folder that
    /// cannot be opened without following a link, or cannot be listed, is left untouched.
    static RemovalResult emptyDirectory(const QString& path, const QString& anchor = {});

    /// Removes the listed item only while it is exactly as listed (see `RemovalCandidate`);
    /// otherwise nothing is touched and the result counts it in `leftChanged`.
    static RemovalResult removeIfUnchanged(const RemovalCandidate& candidate, const QString& anchor = {});

    /// `removeIfUnchanged` for each listed item, in order; `removed` when every one went.
    static RemovalResult removeAllIfUnchanged(const std::vector<RemovalCandidate>& listed,
                                              const QString& anchor = {});

    /// Removes one entry of an open folder (recursively for a folder).
    static RemovalResult removeEntry(const DirectoryHandle& parent, const FileEntry& entry);
    /// The same for the entry named `nativeName`, read as it is now: a listing of names
    /// alone is enough (one `statx` an entry, then its unlink). One gone meanwhile is
    /// `removed` and adds nothing.
    static RemovalResult removeNamed(const DirectoryHandle& parent, const QByteArray& nativeName);

    /// Removes one empty folder of an open folder; false when it is not empty or refused.
    static bool removeEmptyDirectory(const DirectoryHandle& parent, const FileEntry& entry);
};

} // namespace zelvix::platform
