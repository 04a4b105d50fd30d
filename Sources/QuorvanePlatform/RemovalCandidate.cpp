#include "RemovalCandidate.h"

namespace zelvix::platform {

RemovalCandidate RemovalCandidate::of(const FileEntry& entry, std::int64_t measuredBytes)
{
    return {entry.path, entry.type, entry.device, entry.inode, entry.sizeBytes, entry.modified, measuredBytes,
            entry.nativePath};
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
