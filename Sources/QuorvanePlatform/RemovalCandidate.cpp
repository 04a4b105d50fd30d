#include "RemovalCandidate.h"

#include "DirectoryHandle.h"
#include "FileTreeWalker.h"

namespace zelvix::platform {

RemovalCandidate RemovalCandidate::of(const FileEntry& entry, std::int64_t measuredBytes)
{
    return {entry.path, entry.type, entry.device, entry.inode, entry.sizeBytes, entry.modified, measuredBytes,
            entry.nativePath};
}

std::int64_t RemovalCandidate::measure(const FileEntry& entry, const QString& anchor)
{
    if (entry.isRegularFile())
        return entry.sizeBytes;
    if (!entry.isDirectory())
        return 0;
    WalkOptions options;
    options.anchor = anchor;
    return FileTreeWalker::directorySize(entry.nativePath, options);
}

RemovalCandidate RemovalCandidate::listed(const FileEntry& entry, const QString& anchor)
{
    return of(entry, measure(entry, anchor));
}

std::optional<RemovalCandidate> RemovalCandidate::listed(const NativePath& path, const QString& anchor)
{
    const auto entry = DirectoryHandle::describe(path, NativePath::fromText(anchor));
    if (!entry)
        return std::nullopt;
    return listed(*entry, anchor);
}

bool RemovalCandidate::isUnchanged(const FileEntry& now) const
{
    return now.type == type && now.device == device && now.inode == inode && now.sizeBytes == sizeBytes &&
           now.modified == modified;
}

std::int64_t RemovalCandidate::measuredTotal(const std::vector<RemovalCandidate>& candidates)
{
    std::int64_t total = 0;
    for (const RemovalCandidate& candidate : candidates)
        total += candidate.measuredBytes;
    return total;
}

} // namespace zelvix::platform
