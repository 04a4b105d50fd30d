#pragma once

#include "MaintenanceEnvironment.h"

#include <QString>

namespace zelvix {

/// How the junk deletion and the space-hog zones dispose of one item. User files go to the
/// Trash; only when that fails, an item in a cache, log or build place below the home folder
/// is removed directly; a Trash is emptied in place, and only that Trash. Nothing outside
/// the home folder is ever removed directly. Blocking; any thread.
namespace JunkRemoval {

/// True when the part of `path` below the home folder names a cache, log or build place
/// ("/Library/Caches/", "/Library/Logs/", "/.npm/", "/.gradle/caches", "/DerivedData/",
/// "/.cache/", "/Containers/"); false for anything outside the home folder.
bool isDirectRemovalPlace(const MaintenanceEnvironment& env, const QString& path);

/// Moves the item to the Trash, else removes it directly at a direct-removal place. True
/// when the item is gone.
bool trashOrRemove(const MaintenanceEnvironment& env, const QString& path);

/// Empties the trash folder at `path` (its items and their records) when it is one of the
/// Trash's folders. True only when that Trash holds nothing afterwards.
bool emptyTrashFolder(const MaintenanceEnvironment& env, const QString& path);

} // namespace JunkRemoval

} // namespace zelvix
