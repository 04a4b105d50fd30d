#pragma once

#include "cleanup/DiskScanItem.h"
#include "maintenance/MaintenanceEnvironment.h"

#include "CountedInodes.h"
#include "RemovalResult.h"
#include "TrashService.h"

#include <QString>

namespace zelvix {

/// How the junk deletion and the space-hog zones dispose of one item. User files go to the
/// Trash; only when that fails, an item in a cache, log or build place below the home folder
/// is removed directly; a Trash is emptied in place of the items it held when it was
/// listed, and of nothing else. Nothing outside the home folder is ever removed directly.
/// Each call reports the bytes that left the disk. Blocking; any thread.
namespace JunkRemoval {

/// True when the part of `path` below the home folder names a cache, log or build place
/// ("/Library/Caches/", "/Library/Logs/", "/.npm/", "/.gradle/caches", "/DerivedData/",
/// "/.cache/", "/Containers/"); false for anything outside the home folder.
bool isDirectRemovalPlace(const MaintenanceEnvironment& env, const QString& path);

/// Moves the item (by its own bytes) to the Trash, else removes it directly at a
/// direct-removal place, only while it is the entry the scan listed, unchanged: an item
/// replaced, rewritten or gone since is left and counted in `leftChanged`, never as
/// removed. The item is measured as a removal counts just before it moves, so the result is
/// what really went, each file once over the `run`. An item elsewhere that holds a mount
/// point moves up to the mount (`TrashService::moveUpToMounts`); what stayed is counted in
/// `leftAtMounts`. `removed` when it is gone.
platform::RemovalResult trashOrRemove(const MaintenanceEnvironment& env, const DiskScanItem& item,
                                      platform::CountedInodes& run);

/// What a deletion run will do with an item, as the confirmation says it.
enum class Fate {
    movedToTrash,
    /// Moved to the Trash, or removed for good at a direct-removal place the Trash refuses.
    movedToTrashOrRemoved,
    /// A Trash emptied, or an item inside a trash folder: nothing keeps it.
    removedForGood,
};

/// The fate of an item at `path`; `isTrashItem` for a Trash the run empties.
Fate fateOf(const MaintenanceEnvironment& env, const QString& path, bool isTrashItem);

/// Removes from the trash folder at `path` exactly the `listed` entries (its items as the
/// scan found them, each checked unchanged), when it is one of the Trash's folders; items
/// trashed since stay. `removed` only when every listed entry went (and some were listed).
platform::RemovalResult emptyTrashFolder(const MaintenanceEnvironment& env, const QString& path,
                                         const std::vector<platform::TrashEntry>& listed);

} // namespace JunkRemoval

} // namespace zelvix
