#include "TrashService.h"

#include "DirectoryHandle.h"
#include "FileRemover.h"
#include "FileTreeWalker.h"
#include "FolderSize.h"
#include "MountBoundary.h"
#include "ParallelEach.h"

#include <QDir>
#include <QFile>
#include <QHash>

#include <fcntl.h>

#include <algorithm>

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
    CountedInodes run;
    return moveIfUnchanged(listed, run, anchor);
}

RemovalResult TrashService::moveIfUnchanged(const RemovalCandidate& listed, CountedInodes& run, const QString& anchor)
{
    const NativePath path = listed.nativePath.isEmpty() ? NativePath::fromText(listed.path) : listed.nativePath;
    const auto now = DirectoryHandle::describe(path, NativePath::fromText(anchor));
    if (!now || !listed.isUnchanged(*now)) {
        RemovalResult left;
        left.leftChanged = 1;
        return left;
    }
    const RemovalResult whole = moveMeasured(*now, run, anchor);
    if (whole.removed || !now->isDirectory() || !holdsMountPoint(path.bytes()))
        return whole;
    return moveUpToMounts(*now, run, anchor);
}

RemovalResult TrashService::moveMeasured(const FileEntry& entry, CountedInodes& run, const QString& anchor)
{
    FolderSizeOptions options = FolderSizeOptions::removedBytes(anchor);
    options.listLinkedFiles = true;
    // Measured as it goes: what is inside a folder may have changed although the folder's
    // own entry did not.
    const FolderSizeFigure figure = FolderSize::entryFigure(entry, options);
    const QByteArray path = entry.nativePath.isEmpty() ? QFile::encodeName(entry.path) : entry.nativePath.bytes();
    if (moveNativeToTrash(path))
        return RemovalResult::moved(run.add(figure));
    // An item that is itself a mount's root (a file bound onto a file included) shows a place
    // kept elsewhere: it stays, and is said to have stopped there, not to have failed.
    if (!entry.isSymbolicLink() && isMountPointAt(AT_FDCWD, path.constData())) {
        RemovalResult left;
        left.leftAtMounts = 1;
        return left;
    }
    return RemovalResult::failed();
}

RemovalResult TrashService::moveFile(const NativePath& path, std::int64_t bytes, CountedInodes& run)
{
    const auto now = DirectoryHandle::describe(path);
    if (!moveNativeToTrash(path.bytes()))
        return RemovalResult::failed();
    return RemovalResult::moved(now ? run.addFile(now->device, now->inode, now->linkCount, bytes) : bytes);
}

namespace {

/// True when `path` is a trash folder of `trashes` or holds one ("$topdir/.Trash" holding
/// "$topdir/.Trash/$uid"): a mount root's own Trash is not moved into itself.
bool holdsTrash(const QString& path, const std::vector<TrashFolder>& trashes)
{
    return std::any_of(trashes.begin(), trashes.end(), [&](const TrashFolder& trash) {
        return trash.path == path || trash.path.startsWith(path + QLatin1Char('/'));
    });
}

/// Moves what `folder` (the item's folder at `relative`, "" for the item) holds, but the
/// mounts and the way to them, and the trash folders found there.
void moveAround(TrashService& trash, const DirectoryHandle& folder, const QByteArray& relative,
                const QByteArrayList& mounts, const std::vector<TrashFolder>& trashes, CountedInodes& run,
                const QString& anchor, RemovalResult& result)
{
    const auto entries = folder.entries();
    if (!entries) {
        ++result.failures;
        return;
    }
    for (const FileEntry& entry : *entries) {
        if (entry.isDirectory() && holdsTrash(QDir::cleanPath(entry.path), trashes))
            continue;
        const QByteArray here = relative.isEmpty() ? entry.nativeName : relative + '/' + entry.nativeName;
        if (mounts.contains(here) || folder.isMountPoint(entry)) {
            ++result.leftAtMounts;
            continue;
        }
        const QByteArray inside = here + '/';
        const bool leadsToMount =
            entry.isDirectory() &&
            std::any_of(mounts.begin(), mounts.end(), [&](const QByteArray& mount) { return mount.startsWith(inside); });
        if (!leadsToMount) {
            result += trash.moveMeasured(entry, run, anchor);
            continue;
        }
        const DirectoryHandle child = folder.openChild(entry);
        if (!child.isOpen()) {
            ++result.failures;
            continue;
        }
        moveAround(trash, child, here, mounts, trashes, run, anchor, result);
    }
}

} // namespace

RemovalResult TrashService::moveUpToMounts(const FileEntry& folder, CountedInodes& run, const QString& anchor)
{
    RemovalResult result;
    const NativePath path = folder.nativePath.isEmpty() ? NativePath::fromText(folder.path) : folder.nativePath;
    QByteArrayList mounts = mountPointsWithin(path.bytes());
    // A listed folder that is itself a mount's root (a cache that is its own file system) is
    // the user's choice of that mount: what lies inside is on the listed side and goes; only
    // the root stays, as no move can take it.
    const bool isMountRoot = mounts.removeAll(QByteArray()) > 0;
    const DirectoryHandle handle = DirectoryHandle::open(path, NativePath::fromText(anchor));
    const auto self = handle.self();
    if (!self || self->inode != folder.inode || self->device != folder.device) {
        result.leftChanged = 1;
        return result;
    }
    moveAround(*this, handle, QByteArray(), mounts, trashFolders(), run, anchor, result);
    result.removed = isMountRoot && result.failures == 0 && result.leftAtMounts == 0 && result.leftChanged == 0;
    return result;
}

bool TrashService::moveNativeToTrash(const QByteArray& nativePath)
{
    return moveToTrash(QFile::decodeName(nativePath));
}

std::vector<TrashEntry> TrashService::entriesOf(const TrashFolder& folder)
{
    std::vector<TrashEntry> result;
    const DirectoryHandle files = DirectoryHandle::open(filesOf(folder), folder.path);
    const auto itemNames = files.names();
    if (!itemNames)
        return result;
    const DirectoryHandle info = DirectoryHandle::open(infoOf(folder), folder.path);
    const std::vector<QByteArray> recordNames = info.names().value_or(std::vector<QByteArray>{});
    // One listing of each folder, and the entries of both read side by side: a Trash of
    // thousands of items costs a stat per name and no path look-up or per-item walk.
    const std::size_t itemCount = itemNames->size();
    std::vector<std::optional<FileEntry>> described(itemCount + recordNames.size());
    ParallelEach::run(
        described.size(),
        [&](std::size_t i) {
            described[i] = i < itemCount ? files.entry((*itemNames)[i]) : info.entry(recordNames[i - itemCount]);
        },
        {}, ParallelEach::threadsFor(described.size(), 2000));
    // Records by the name of the item they describe (their own name less ".trashinfo"),
    // viewed in place: `described` stays as it is from here on.
    QHash<QByteArrayView, const FileEntry*> recordOf;
    recordOf.reserve(qsizetype(recordNames.size()));
    for (std::size_t i = itemCount; i < described.size(); ++i) {
        if (described[i] && described[i]->nativeName.endsWith(kInfoSuffix))
            recordOf.insert(QByteArrayView(described[i]->nativeName).chopped(kInfoSuffix.size()), &*described[i]);
    }
    std::vector<FileEntry> items;
    items.reserve(itemCount);
    for (std::size_t i = 0; i < itemCount; ++i) {
        if (described[i])
            items.push_back(std::move(*described[i]));
    }
    // Every trashed folder in one walk, its threads shared, each opened from the listed
    // folder; one mounted into the Trash measures nothing, as what lies beyond is not the
    // Trash's. Measured as the scans measure (logical sizes of regular files, each inode
    // once): what emptying gives back is the removal's own figure.
    FolderSizeOptions options;
    options.listLinkedFiles = true;
    std::vector<FolderSizeFigure> figures(items.size());
    std::vector<QByteArray> folders;
    std::vector<std::size_t> folderAt;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const FileEntry& item = items[i];
        if (item.isDirectory()) {
            folders.push_back(item.nativeName);
            folderAt.push_back(i);
        } else {
            figures[i] = FolderSize::entryFigure(item, options);
        }
    }
    std::vector<FolderSizeFigure> measured = FolderSize::measureEachIn(files, folders, options);
    for (std::size_t k = 0; k < folderAt.size(); ++k)
        figures[folderAt[k]] = std::move(measured[k]);
    // A file linked from two trashed items counts with the first of them only, so the
    // entries add up to what the Trash holds, each file once.
    CountedInodes counted;
    result.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        const FileEntry& item = items[i];
        TrashEntry entry{folder, RemovalCandidate::of(item, counted.add(figures[i])), std::nullopt};
        if (const FileEntry* record = recordOf.value(QByteArrayView(item.nativeName)))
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

namespace {

/// The name of a listed item or record inside the folder `folder` it was listed in; empty
/// when it lies anywhere else.
QByteArray nameIn(const DirectoryHandle& folder, const RemovalCandidate& listed)
{
    const NativePath path = listed.nativePath.isEmpty() ? NativePath::fromText(listed.path) : listed.nativePath;
    return path.parentPath() == folder.nativePath() ? path.fileName() : QByteArray();
}

/// Removes the entry `listed` names in the open `folder`, only while it is as listed.
RemovalResult removeListedIn(const DirectoryHandle& folder, const RemovalCandidate& listed)
{
    const QByteArray name = nameIn(folder, listed);
    if (name.isEmpty())
        return FileRemover::removeIfUnchanged(listed, QString());
    const auto now = folder.entry(name);
    if (!now || !listed.isUnchanged(*now)) {
        RemovalResult left;
        left.leftChanged = 1;
        return left;
    }
    return FileRemover::removeEntry(folder, *now);
}

} // namespace

RemovalResult TrashService::removeEntries(const std::vector<TrashEntry>& entries, const RemovalProgress& progress)
{
    RemovalResult total;
    bool all = true;
    // Each trash folder's "files" and "info" opened once for all its entries: a Trash of
    // thousands of items costs no path look-up an item.
    QString openFor;
    DirectoryHandle files;
    DirectoryHandle info;
    const std::int64_t count = std::int64_t(entries.size());
    std::int64_t handled = 0;
    for (const TrashEntry& entry : entries) {
        if (entry.folder.path != openFor || !files.isOpen()) {
            openFor = entry.folder.path;
            files = DirectoryHandle::open(filesOf(entry.folder), entry.folder.path);
            info = DirectoryHandle::open(infoOf(entry.folder), entry.folder.path);
        }
        const RemovalResult one = files.isOpen() ? removeListedIn(files, entry.item)
                                                 : FileRemover::removeIfUnchanged(entry.item, entry.folder.path);
        total += one;
        all = all && one.removed;
        // A record goes with its item, and only while it is the record that was listed.
        // Its record's blocks come back too.
        if (one.removed && entry.record)
            total.removedBytes += (info.isOpen() ? removeListedIn(info, *entry.record)
                                                 : FileRemover::removeIfUnchanged(*entry.record, entry.folder.path))
                                      .removedBytes;
        if (progress)
            progress(++handled, count, total.removedBytes);
    }
    total.removed = all;
    return total;
}

RemovalResult TrashService::emptyWithProgress(const RemovalProgress& progress)
{
    const RemovalResult result = empty();
    if (progress)
        progress(1, 1, result.removedBytes);
    return result;
}

std::int64_t TrashService::measuredTotal(const std::vector<TrashEntry>& entries)
{
    std::int64_t total = 0;
    for (const TrashEntry& entry : entries)
        total += entry.item.measuredBytes;
    return total;
}

} // namespace zelvix::platform
