#pragma once

#include "DirectoryHandle.h"
#include "FileEntry.h"

#include <QString>

#include <cstdint>
#include <functional>

namespace zelvix::platform {

/// What the walk does after a visit.
enum class WalkStep {
    /// Go on; a folder is entered.
    proceed,
    /// Go on, but do not enter this folder.
    skipChildren,
    /// End the walk.
    stop,
};

/// How a walk runs.
struct WalkOptions
{
    /// Leave out entries whose name starts with "."; a hidden folder is not entered.
    bool skipHidden = false;
    /// The trusted folder below which no component of the root may be a link (see
    /// `DirectoryHandle::open`); empty means only the root itself must not be a link.
    QString anchor;
    /// `directorySize` sums what the files take on disk (allocated blocks) instead of their
    /// logical lengths.
    bool sumAllocatedSize = false;
    /// A folder that is the root of another mount (a bind mount from the same disk included)
    /// is visited but not entered. Every walk that removes or measures sets it; only the
    /// Guard's audits, which must see every file, walk across mounts.
    bool stopAtMountPoints = false;
    /// When set, each folder is listed with names, paths and types only, as the listing
    /// tells them (`DirectoryHandle::typedEntries`), and only the entries it accepts (asked
    /// on the walking thread, in order) are described in full before the visits, one stat
    /// each, side by side in a folder with many: a walk that needs more of a few entries
    /// spares a stat for every other. A described entry that vanished is left out, as the
    /// full listing leaves it out; visits stay in order on the walking thread.
    std::function<bool(const FileEntry& listed)> describes;
};

/// The one walker every size measure and cleaner uses. It never follows a symbolic link
/// (a link is visited as a link) and never re-resolves a path: each folder is opened
/// relative to its parent. Unreadable folders are passed over. Blocking; any thread.
class FileTreeWalker
{
public:
    /// Called for each entry in pre-order (a folder before what it holds). `parent` is the
    /// open folder holding the entry, so a visitor can remove the entry relative to it; a
    /// folder removed by its visitor is simply not entered.
    using Visitor = std::function<WalkStep(const FileEntry& entry, const DirectoryHandle& parent)>;

    /// Walks everything below `root`. False when `root` cannot be opened as a folder.
    static bool walk(const QString& root, const WalkOptions& options, const Visitor& visit);
    /// The same from a root named by its bytes.
    static bool walk(const NativePath& root, const WalkOptions& options, const Visitor& visit);

    /// The sum of the logical sizes of the regular files below `root`, each file counted
    /// once however many hard links it has below `root`; folders' own sizes and links add
    /// nothing. A missing or unreadable location, a plain file and a link measure 0. With
    /// `sumAllocatedSize` each file adds its allocated size instead. `FolderSize` with these
    /// options; new callers name their own options there.
    static std::int64_t directorySize(const QString& root, const WalkOptions& options = {});
    static std::int64_t directorySize(const NativePath& root, const WalkOptions& options = {});
};

} // namespace zelvix::platform
