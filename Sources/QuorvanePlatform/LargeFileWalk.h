#pragma once

#include "FileEntry.h"
#include "NativePath.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace zelvix::platform {

/// The walk that finds the large files below several folders at once, their folders shared
/// between the walk's threads. Folders are listed with `getdents64` and each entry costs one
/// `statx` of its type and size; only a file kept is described in full (as
/// `DirectoryHandle::entry` describes it), so a tree of millions of small files costs no
/// description of each. Hidden entries are left out, no link is followed, a mount point is
/// not entered, unreadable folders are passed over. Blocking; any thread.
class LargeFileWalk
{
public:
    struct Options
    {
        /// Files of at least this size are handed over.
        std::int64_t minBytes = 0;
        /// Asked with each visible folder's name before it is entered; false leaves it out.
        std::function<bool(const QString& name)> entersFolder;
        /// Folders never entered from another root, by device and inode: the roots
        /// themselves, so a root lying inside another is walked once, as itself.
        std::vector<std::pair<std::uint64_t, std::uint64_t>> roots;
    };

    /// Called with the root's index and the file, on the walk's threads, possibly at once.
    using Found = std::function<void(std::size_t root, const FileEntry& file)>;
    /// Called once per root when nothing more is listed below it (at once for one that
    /// cannot be opened), one call at a time.
    using RootDone = std::function<void(std::size_t root)>;
    /// Called after each visible entry visited below a root, on the walk's threads.
    using Visited = std::function<void(std::size_t root)>;

    static void walk(const std::vector<NativePath>& roots, const Options& options, const Found& found,
                     const RootDone& rootDone = {}, const Visited& visited = {});
};

} // namespace zelvix::platform
