#pragma once

#include "NativePath.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace zelvix::platform {

/// The walk that hands over every regular file below a folder at the cost of one `statx` an
/// entry and no allocation per file: folders are listed with `getdents64` and a file is given
/// by its name as listed, so a finder that keeps hundreds of thousands of files holds only what
/// it keeps, never a listing of described entries. Folders, and the reads of a wide folder's
/// listing, are shared between threads as `ParallelTreeWalker` shares folders. Hidden entries
/// are left out, no link is followed, a mount point is not entered (a file bound onto a file is
/// still handed over, as the walk of `WalkOptions::stopAtMountPoints` visits it), unreadable
/// folders are passed over. Blocking; any thread.
class RegularFileWalk
{
public:
    /// One regular file; `name` is valid only during the call and ends with a NUL.
    struct File
    {
        const char* name = nullptr;
        std::size_t nameSize = 0;
        std::int64_t sizeBytes = 0;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        /// The last change of the contents, in nanoseconds since the epoch.
        std::int64_t modifiedNanoseconds = 0;
    };
    /// Called with the folder holding the file, as walked, and the file, on the walk's threads,
    /// possibly at once. The files of one folder come in runs, each run on one thread: a wide
    /// folder's listing is looked at by several threads, a read of it each.
    using Found = std::function<void(const NativePath& folder, const File& file)>;

    /// Walks everything below `root` with up to `threads` threads (the calling one included);
    /// 0 takes `walkThreadCount()`. False when `root` cannot be opened as a folder.
    static bool walk(const NativePath& root, const Found& found, int threads = 0);
};

} // namespace zelvix::platform
