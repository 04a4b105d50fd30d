#pragma once

#include "FileTreeWalker.h"

#include <QString>

namespace zelvix::platform {

/// The walk of `FileTreeWalker::walk` spread over several threads: folders are handed out as
/// tasks, so a tree with many folders is listed at the speed of several readers. Same rules:
/// no link followed, each folder opened relative to its parent, unreadable folders passed
/// over, `skipHidden` honoured. Entries are visited in no fixed order, and from several
/// threads at once. Blocking; any thread.
class ParallelTreeWalker
{
public:
    /// Called for each entry, a folder before what it holds, possibly on several threads at
    /// once: it must be safe to call concurrently. `parent` is the open folder holding it.
    using Visitor = FileTreeWalker::Visitor;

    /// Walks everything below `root` with up to `threads` threads (the calling one
    /// included); 0 takes `walkThreadCount()`. `WalkStep::stop` ends the walk
    /// soon: visits already under way on other threads still finish. False when `root`
    /// cannot be opened as a folder.
    static bool walk(const QString& root, const WalkOptions& options, const Visitor& visit, int threads = 0);
    /// The same from a root named by its bytes.
    static bool walk(const NativePath& root, const WalkOptions& options, const Visitor& visit, int threads = 0);
};

} // namespace zelvix::platform
