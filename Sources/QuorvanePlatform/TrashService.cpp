#include "TrashService.h"

#include "FileTreeWalker.h"

#include <QFile>

namespace zelvix::platform {

std::int64_t TrashService::sizeBytes(bool skipHidden) const
{
    std::int64_t total = 0;
    WalkOptions options;
    options.skipHidden = skipHidden;
    for (const QString& folder : itemFolders())
        total += FileTreeWalker::directorySize(folder, options);
    return total;
}

bool TrashService::moveNativeToTrash(const QByteArray& nativePath)
{
    return moveToTrash(QFile::decodeName(nativePath));
}

} // namespace zelvix::platform
