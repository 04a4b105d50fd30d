#include "cleanup/DiskScanner.h"

#include "cleanup/JunkItemSet.h"
#include "cleanup/JunkRemoval.h"
#include "cleanup/ScanFiles.h"

#include <QDir>

namespace zelvix {
namespace {

// Item `inner` goes with item `outer`: the same identifier, or a path inside it.
bool goesWith(const DiskScanItem& inner, const QByteArray& innerPath, const DiskScanItem& outer,
              const QByteArray& outerPath)
{
    return inner.id == outer.id || JunkItemSet::isInside(innerPath, outerPath);
}

} // namespace

DiskScanDeleteResult DiskScanner::deleteItems(const std::vector<DiskScanItem>& items, const ShouldStop& shouldStop,
                                              const OnProgress& onProgress) const
{
    const std::size_t count = items.size();
    std::vector<QByteArray> paths;
    paths.reserve(count);
    for (const DiskScanItem& item : items)
        paths.push_back(JunkItemSet::cleanBytes(item));

    // An item repeated, or inside another item of the run, is not acted on itself: it goes
    // with that other item, counting as deleted (without bytes) when that one is.
    const std::vector<bool> carried = JunkItemSet::carriedByOthers(items);

    // The Trash is emptied first, of what it held at scan time, before any item of this
    // run moves in: the run's own items must stay listed in the Trash afterwards.
    std::vector<std::size_t> order;
    order.reserve(count);
    for (const bool trashFirst : {true, false}) {
        for (std::size_t i = 0; i < count; ++i) {
            if (items[i].isTrashItem == trashFirst)
                order.push_back(i);
        }
    }

    DiskScanDeleteResult result;
    platform::CountedInodes counted;
    std::vector<bool> settled(count, false);
    int handled = 0;
    for (const std::size_t i : order) {
        if (shouldStop && shouldStop())
            break;
        if (!carried[i]) {
            const DiskScanItem& item = items[i];
            const platform::RemovalResult removal =
                item.isTrashItem ? JunkRemoval::emptyTrashFolder(m_env, item.path(), item.trashEntries)
                                 : JunkRemoval::trashOrRemove(m_env, item, counted);
            settled[i] = true;
            result.freedBytes += removal.removedBytes;
            if (removal.removed) {
                result.deletedIDs.insert(item.id);
                for (std::size_t k = 0; k < count; ++k) {
                    if (!settled[k] && carried[k] && goesWith(items[k], paths[k], item, paths[i])) {
                        result.deletedIDs.insert(items[k].id);
                        settled[k] = true;
                    }
                }
            } else if (removal.leftAtMounts > 0 && removal.failures == 0) {
                ++result.leftAtMountsCount;
            } else {
                ++result.failedCount;
            }
            // What stayed, once part of it went, is listed as it is now, not at its old size.
            if (!removal.removed && !item.isTrashItem && (removal.leftAtMounts > 0 || removal.removedItems > 0)) {
                if (std::optional<DiskScanItem> now = ScanFiles::listedItem(m_env, item.path(), item.customDisplayName)) {
                    now->id = item.id;
                    result.remeasured.push_back(std::move(*now));
                }
            }
        }
        if (onProgress)
            onProgress(++handled, result.freedBytes);
    }
    return result;
}

} // namespace zelvix
