#include "apps/VisibleEntrySize.h"

#include "FolderSize.h"

#include <QFile>

namespace zelvix {

std::int64_t visibleEntrySize(const QString& path)
{
    return visibleEntrySize(platform::NativePath(QFile::encodeName(path)));
}

std::int64_t visibleEntrySize(const platform::NativePath& path)
{
    // Visible entries by their logical size, a link by its own length, each inode once.
    platform::FolderSizeOptions options;
    options.includeHidden = false;
    options.links = platform::FolderSizeOptions::Links::ownSize;
    return platform::FolderSize::itemBytes(path, options);
}

} // namespace zelvix
