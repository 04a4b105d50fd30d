#include "FolderMeasure.h"

#include "StorageLensScanner.h"

namespace zelvix {

std::int64_t StorageLensFolderMeasure::directorySize(const QString& folder) const
{
    return StorageLensScanner::directorySize(folder);
}

} // namespace zelvix
