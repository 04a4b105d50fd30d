/*
 * Wraps a scanner's scan, deletion and fate lookup as function objects; each closure holds its own
 * shared pointer, so the scanner lives as long as any copy of them does.
 */
#include "cleanup/DiskScanServices.h"

namespace zelvix {

DiskScanServices DiskScanServices::over(std::shared_ptr<const DiskScanner> scanner)
{
    // `now` is not set below and keeps its default clock.
    DiskScanServices services;
    services.scan = [scanner](const DiskScanner::OnCategory& onCategory, const DiskScanner::ShouldStop& shouldStop) {
        scanner->scanIncrementally(onCategory, shouldStop);
    };
    services.deleteItems = [scanner](const std::vector<DiskScanItem>& items, const DiskScanner::ShouldStop& shouldStop,
                                     const DiskScanner::OnProgress& onProgress) {
        return scanner->deleteItems(items, shouldStop, onProgress);
    };
    services.fateOf = [scanner](const DiskScanItem& item) {
        return JunkRemoval::fateOf(scanner->environment(), item.path(), item.isTrashItem);
    };
    return services;
}

} // namespace zelvix
