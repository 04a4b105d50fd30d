#include "TrashService.h"

#include "DirectoryHandle.h"
#include "FileRemover.h"
#include "FileTreeWalker.h"

#include <QFile>

namespace zelvix::platform {
namespace {

const QByteArray kInfoSuffix = QByteArrayLiteral(".trashinfo");

QString filesOf(const TrashFolder& folder)
{
    return folder.path + QStringLiteral("/files");
}

QString infoOf(const TrashFolder& folder)
{
    return folder.path + QStringLiteral("/info");
}

} // namespace

std::int64_t TrashService::sizeBytes(bool skipHidden) const
{
    std::int64_t total = 0;
    WalkOptions options;
    options.skipHidden = skipHidden;
    for (const QString& folder : itemFolders())
        total += FileTreeWalker::directorySize(folder, options);
    return total;
}

RemovalResult TrashService::moveIfUnchanged(const RemovalCandidate& listed, const QString& anchor)
{
    const NativePath path = listed.nativePath.isEmpty() ? NativePath::fromText(listed.path) : listed.nativePath;
    const auto now = DirectoryHandle::describe(path, NativePath::fromText(anchor));
    if (!now || !listed.isUnchanged(*now)) {
        RemovalResult left;
        left.leftChanged = 1;
        return left;
    }
    // Measured as it goes: what is inside a folder may have changed although the folder's
    // own entry did not.
    const std::int64_t bytes = RemovalCandidate::measure(*now, anchor);
    return moveNativeToTrash(path.bytes()) ? RemovalResult::moved(bytes) : RemovalResult::failed();
}

bool TrashService::moveNativeToTrash(const QByteArray& nativePath)
{
    return moveToTrash(QFile::decodeName(nativePath));
}

std::vector<TrashEntry> TrashService::entriesOf(const TrashFolder& folder)
{
    std::vector<TrashEntry> result;
    const DirectoryHandle files = DirectoryHandle::open(filesOf(folder), folder.path);
    const DirectoryHandle info = DirectoryHandle::open(infoOf(folder), folder.path);
    const auto items = files.entries();
    if (!items)
        return result;
    for (const FileEntry& item : *items) {
        const std::int64_t measured =
            item.isDirectory() ? FileTreeWalker::directorySize(item.nativePath)
                               : (item.isRegularFile() ? item.sizeBytes : 0);
        TrashEntry entry{folder, RemovalCandidate::of(item, measured), std::nullopt};
        if (const auto record = info.entry(item.nativeName + kInfoSuffix))
            entry.record = RemovalCandidate::of(*record, record->sizeBytes);
        result.push_back(std::move(entry));
    }
    return result;
}

std::vector<TrashEntry> TrashService::entries() const
{
    std::vector<TrashEntry> result;
    for (const TrashFolder& folder : trashFolders()) {
        std::vector<TrashEntry> more = entriesOf(folder);
        result.insert(result.end(), std::make_move_iterator(more.begin()), std::make_move_iterator(more.end()));
    }
    return result;
}

RemovalResult TrashService::removeEntries(const std::vector<TrashEntry>& entries)
{
    RemovalResult total;
    bool all = true;
    for (const TrashEntry& entry : entries) {
        const RemovalResult one = FileRemover::removeIfUnchanged(entry.item, entry.folder.path);
        total += one;
        all = all && one.removed;
        // A record goes with its item, and only while it is the record that was listed.
        if (one.removed && entry.record)
            FileRemover::removeIfUnchanged(*entry.record, entry.folder.path);
    }
    total.removed = all;
    return total;
}

std::int64_t TrashService::measuredTotal(const std::vector<TrashEntry>& entries)
{
    std::int64_t total = 0;
    for (const TrashEntry& entry : entries)
        total += entry.item.measuredBytes;
    return total;
}

} // namespace zelvix::platform
