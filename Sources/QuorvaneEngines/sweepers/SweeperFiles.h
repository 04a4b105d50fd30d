#pragma once

#include "FileEntry.h"

#include <QString>

#include <cstdint>

namespace zelvix::SweeperFiles {

/// What the sweepers count for an entry: a folder's tree without hidden items (a hidden
/// folder is not entered), a file's own length, 0 for links and anything else. No
/// component below `anchor` is followed through a link. Blocking; any thread.
std::int64_t visibleSize(const platform::FileEntry& entry, const QString& anchor);
/// The same for the entry at `path`; 0 when nothing is there or a link lies on the way.
std::int64_t visibleSize(const QString& path, const QString& anchor);

/// The absolute path of `relative` below `home`. A Snap keeps its data in one folder per
/// revision and names the one in use by a link "snap/<name>/current": such a path is taken
/// through that revision's folder when the link names a sibling folder, so nothing else
/// below home is ever reached through a link. Blocking; any thread.
QString throughSnapRevision(const QString& home, const QString& relative);

/// Whether `path` is `root` or lies below it, compared by whole path components.
bool isWithin(const QString& path, const QString& root);
/// Whether a component of `path` below `anchor` (the last one included) is a link now.
bool hasLinkBelow(const QString& path, const QString& anchor);

} // namespace zelvix::SweeperFiles
