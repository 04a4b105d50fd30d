#include "CleanupItemRow.h"

#include "cleanup/DiskScanItem.h"

namespace zelvix {

CleanupItemRow CleanupItemRow::of(const DiskScanItem& item)
{
    return {item.id, item.path(), item.label(), qint64(item.sizeBytes), item.isTrashItem};
}

} // namespace zelvix
