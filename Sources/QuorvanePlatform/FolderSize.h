#pragma once

#include "DirectoryHandle.h"
#include "FileEntry.h"
#include "NativePath.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace zelvix::platform {

/// How a folder is measured. Every caller names its choice; README.md beside this file has
/// the table of who measures how.
struct FolderSizeOptions
{
    /// What a counted entry adds.
    enum class Bytes {
        /// Its length (`st_size`): what a copy of the file would hold.
        logical,
        /// What it takes on disk (`st_blocks` × 512): less for a sparse file, more for a
        /// small one in a whole block.
        allocated,
    };
    /// What symbolic links (and devices, pipes, sockets) add. No link is ever followed.
    enum class Links {
        /// Nothing: only regular files count.
        ignored,
        /// Their own size as `lstat` gives it (a link: the length of its target text).
        ownSize,
    };

    Bytes bytes = Bytes::logical;
    Links links = Links::ignored;
    /// Entries whose name starts with "." are counted, and hidden folders entered.
    bool includeHidden = true;
    /// Mount points below the measured folder (another file system, or a bind mount from
    /// the same disk, told by the mount id) are not entered: what lies beyond is not this
    /// folder's, and no removal of it would reach there. Off only for a caller that must
    /// see across mounts.
    bool oneFileSystem = true;
    /// A file with several hard links below the measured folder counts once.
    bool eachInodeOnce = true;
    /// Folders below the measured one add their own size too, as `du` counts them (and a
    /// listed folder entry its own, for `entryBytes` and `entryFigure`).
    bool includeFolders = false;
    /// The figure names the multiply-linked files it counted (`FolderSizeFigure::linkedFiles`),
    /// so a run can count a file met again in a later item once (see `CountedInodes`).
    /// Needs `eachInodeOnce`.
    bool listLinkedFiles = false;
    /// The figure gives the newest modification date of anything below the measured folder
    /// (`FolderSizeFigure::newestBelow`): every entry, hidden ones, links, pipes and mount
    /// points' own included, whatever it adds to the bytes, so an age test over the folder
    /// needs no walk of its own.
    bool newestModified = false;
    /// At most this many entries are counted (0: no cap); the figure then says it is
    /// `capped`. Folders never count towards the cap. Which entries make up the counted
    /// part is the walk's choice.
    std::int64_t fileCap = 0;
    /// As for `DirectoryHandle::open`: the trusted folder below which no component of the
    /// measured path may be a link.
    QString anchor;
    /// Threads the walk may use, the calling one included; 0 takes `walkThreadCount()`
    /// (several a core: a cold walk waits on the disk).
    int threads = 0;

    /// The bytes that leave the disk when the item goes (`RemovalResult::removedBytes`):
    /// the blocks of regular files and folders (`st_blocks` × 512, so a sparse file adds what
    /// it holds, not its length), hidden ones too, each inode once, links nothing, and nothing
    /// beyond a mount point (a folder or a file bound there), which the remover never enters.
    static FolderSizeOptions removedBytes(const QString& anchor = {});
};

/// A counted file with more than one hard link: another item may hold it too.
struct LinkedFile
{
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    /// What it added to the figure.
    std::int64_t bytes = 0;

    bool operator==(const LinkedFile&) const = default;
};

/// One measured folder.
struct FolderSizeFigure
{
    std::int64_t bytes = 0;
    /// Entries that added to `bytes` (hard-linked repeats and folders not included).
    std::int64_t countedFiles = 0;
    /// The cap was reached and entries were left uncounted: `bytes` is a lower bound.
    bool capped = false;
    /// The folder could be opened; a missing, unreadable or linked folder measures 0.
    bool opened = false;
    /// With `listLinkedFiles`: the counted files that have other hard links, in no order.
    std::vector<LinkedFile> linkedFiles;
    /// With `newestModified`: the newest modification date below the folder (the folder's own
    /// not included); absent when nothing below could be read.
    std::optional<std::chrono::system_clock::time_point> newestBelow;

    bool operator==(const FolderSizeFigure&) const = default;
};

/// The one folder measure: a walk spread over the machine's cores that lists folders with
/// `getdents64` and reads one `statx` per counted entry, never following a link and opening
/// each folder relative to its parent. Unreadable folders are passed over. Blocking; any
/// thread.
class FolderSize
{
public:
    static FolderSizeFigure measure(const NativePath& folder, const FolderSizeOptions& options);
    static FolderSizeFigure measure(const QString& folder, const FolderSizeOptions& options);

    /// Several folders in one walk, their threads shared: the figures in the order of
    /// `folders`, each measured as `measure` would (a hard link shared by two of them
    /// counts in both; the cap applies to each).
    static std::vector<FolderSizeFigure> measureEach(const std::vector<NativePath>& folders,
                                                     const FolderSizeOptions& options);

    /// The same for folders of one open folder, named by their entries there: each opened
    /// relative to `parent` (no link followed), so a long listing costs no path look-ups. A
    /// named folder that is a mount point measures nothing (with `oneFileSystem`); the options'
    /// anchor is not used.
    static std::vector<FolderSizeFigure> measureEachIn(const DirectoryHandle& parent,
                                                       const std::vector<QByteArray>& names,
                                                       const FolderSizeOptions& options);

    /// What one listed entry adds by the same rules: a folder its measure, a regular file
    /// its size, a link or other entry per `links`.
    static std::int64_t entryBytes(const FileEntry& entry, const FolderSizeOptions& options);
    /// The same as a figure: with `listLinkedFiles`, a regular file with other hard links
    /// names itself, a folder the linked files it counted.
    static FolderSizeFigure entryFigure(const FileEntry& entry, const FolderSizeOptions& options);
    /// The same for the entry at `path`, described as `DirectoryHandle::describe` does (with
    /// the options' anchor); 0 when nothing is there or a link lies on the way.
    static std::int64_t itemBytes(const NativePath& path, const FolderSizeOptions& options);
    static std::int64_t itemBytes(const QString& path, const FolderSizeOptions& options);
};

} // namespace zelvix::platform
