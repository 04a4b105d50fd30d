#include "FolderMeasure.h"

#include "FileTreeWalker.h"

namespace zelvix {

std::int64_t WalkingFolderMeasure::directorySize(const QString& folder) const
{
    platform::WalkOptions options;
    options.skipHidden = true;
    std::int64_t total = 0;
    int counted = 0;
    platform::FileTreeWalker::walk(folder, options, [&](const platform::FileEntry& entry, const auto&) {
        if (entry.isDirectory())
            return platform::WalkStep::proceed;
        total += entry.sizeBytes;
        return ++counted > fileCap ? platform::WalkStep::stop : platform::WalkStep::proceed;
    });
    return total;
}

} // namespace zelvix
