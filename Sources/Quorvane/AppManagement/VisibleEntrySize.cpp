/*
 * Measures a file, or the files in a folder tree with hidden entries skipped, in bytes of length
 * rather than of disk space used.
 */
#include "VisibleEntrySize.h"

#include "FileTreeWalker.h"

#include <QFile>

#include <sys/stat.h>

namespace zelvix {

std::int64_t visibleEntrySize(const QString& path)
{
    return visibleEntrySize(platform::NativePath(QFile::encodeName(path)));
}

std::int64_t visibleEntrySize(const platform::NativePath& path)
{
    struct stat st
    {
    };
    // `lstat` does not follow a symbolic link, so a link counts with its own size, not its
    // target's.
    if (::lstat(path.data(), &st) != 0)
        return 0;
    if (!S_ISDIR(st.st_mode))
        return std::int64_t(st.st_size);
    platform::WalkOptions options;
    options.skipHidden = true;
    std::int64_t total = 0;
    platform::FileTreeWalker::walk(path, options, [&total](const platform::FileEntry& entry, const auto&) {
        if (!entry.isDirectory())
            total += entry.sizeBytes;
        return platform::WalkStep::proceed;
    });
    return total;
}

} // namespace zelvix
