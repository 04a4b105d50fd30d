#include "VisibleEntrySize.h"

#include "FolderSize.h"

namespace zelvix {

std::int64_t visibleEntrySize(const QString& path)
{
    // Visible entries by their logical size, a link by its own length, each inode once.
    platform::FolderSizeOptions options;
    options.includeHidden = false;
    options.links = platform::FolderSizeOptions::Links::ownSize;
    return platform::FolderSize::itemBytes(path, options);
}

} // namespace zelvix
