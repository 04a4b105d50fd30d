#include "FileTreeWalker.h"

#include "FolderSize.h"

#include <optional>
#include <utility>
#include <vector>

namespace zelvix::platform {
namespace {

// The folder's entries as the walk visits them: all described, or listed by type with the
// ones `options.describes` accepts described.
std::optional<std::vector<FileEntry>> listedEntries(const DirectoryHandle& folder, const WalkOptions& options)
{
    if (!options.describes)
        return folder.entries();
    // Below this many per thread, waking helpers costs more than the stats they take over; on
    // a cold disk, each stat waits for its inode, and several wait side by side.
    constexpr std::size_t perThread = 64;
    return std::move(DirectoryHandle::entriesOfEach({&folder}, options.describes, perThread).front());
}

// Returns false when the visitor asked to stop.
bool walkBelow(const DirectoryHandle& folder, const WalkOptions& options,
               const FileTreeWalker::Visitor& visit)
{
    const auto entries = listedEntries(folder, options);
    if (!entries)
        return true;
    for (const FileEntry& entry : *entries) {
        if (options.skipHidden && entry.isHidden())
            continue;
        const WalkStep step = visit(entry, folder);
        if (step == WalkStep::stop)
            return false;
        if (step == WalkStep::skipChildren || !entry.isDirectory())
            continue;
        if (options.stopAtMountPoints && folder.isMountPoint(entry))
            continue;
        const DirectoryHandle child = folder.openChild(entry);
        if (child.isOpen() && !walkBelow(child, options, visit))
            return false;
    }
    return true;
}

} // namespace

bool FileTreeWalker::walk(const QString& root, const WalkOptions& options, const Visitor& visit)
{
    return walk(NativePath::fromText(root), options, visit);
}

bool FileTreeWalker::walk(const NativePath& root, const WalkOptions& options, const Visitor& visit)
{
    const DirectoryHandle folder = DirectoryHandle::open(root, NativePath::fromText(options.anchor));
    if (!folder.isOpen())
        return false;
    walkBelow(folder, options, visit);
    return true;
}

std::int64_t FileTreeWalker::directorySize(const QString& root, const WalkOptions& options)
{
    return directorySize(NativePath::fromText(root), options);
}

std::int64_t FileTreeWalker::directorySize(const NativePath& root, const WalkOptions& options)
{
    FolderSizeOptions measure;
    measure.bytes = options.sumAllocatedSize ? FolderSizeOptions::Bytes::allocated : FolderSizeOptions::Bytes::logical;
    measure.includeHidden = !options.skipHidden;
    measure.anchor = options.anchor;
    return FolderSize::measure(root, measure).bytes;
}

} // namespace zelvix::platform
