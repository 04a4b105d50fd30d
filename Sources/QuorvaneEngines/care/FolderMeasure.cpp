/*
 * Answers smart care's folder measure by forwarding to the storage lens scanner.
 */
#include "care/FolderMeasure.h"

#include "sweepers/StorageLensScanner.h"

namespace zelvix {

std::int64_t StorageLensFolderMeasure::directorySize(const QString& folder) const
{
    return StorageLensScanner::directorySize(folder);
}

} // namespace zelvix
