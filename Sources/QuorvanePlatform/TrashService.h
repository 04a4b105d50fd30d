#pragma once

#include "CountedInodes.h"
#include "FileEntry.h"
#include "RemovalCandidate.h"
#include "RemovalResult.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace zelvix::platform {

/// One folder of the Trash, holding the trashed items ("files") and their records ("info").
struct TrashFolder
{
    QString path;
    /// The top folder of the mounted volume the folder belongs to; empty for the home trash.
    QString volumeRoot;

    bool isHomeTrash() const { return volumeRoot.isEmpty(); }
    bool operator==(const TrashFolder&) const = default;
};

/// One trashed item as a listing of the Trash found it: the item under "files" and its
/// record under "info" (absent when the item has none), each as it was then.
struct TrashEntry
{
    TrashFolder folder;
    RemovalCandidate item;
    std::optional<RemovalCandidate> record;

    bool operator==(const TrashEntry&) const = default;
};

/// How far a removal of many entries is: entries handled, of how many, and the bytes that
/// left so far. Called on the removing thread after each entry.
using RemovalProgress = std::function<void(std::int64_t handled, std::int64_t total, std::int64_t removedBytes)>;

/// The user's Trash: one place that moving, measuring and emptying all use.
/// Blocking; any thread.
class TrashService
{
public:
    virtual ~TrashService() = default;

    /// Moves the item to the Trash; false when it could not be moved (it then stays put).
    virtual bool moveToTrash(const QString& path) = 0;

    /// The same for a path as the file system stores it, so a name that is not UTF-8 (or
    /// holds a line break) moves by its own bytes; into another volume's trash only when the
    /// folders above it are text. By default through `moveToTrash`.
    virtual bool moveNativeToTrash(const QByteArray& nativePath);

    /// Moves the listed item to the Trash only while it is exactly as listed (see
    /// `RemovalCandidate`), by its own bytes; what it measured just before it went counts as
    /// what left, each file once over the `run`. An item gone, replaced or changed since
    /// stays (`leftChanged`); one holding a mount point moves up to the mount
    /// (`moveUpToMounts`); one the Trash refuses otherwise counts as a failure. `anchor` as
    /// for `DirectoryHandle::open`.
    RemovalResult moveIfUnchanged(const RemovalCandidate& listed, CountedInodes& run, const QString& anchor = {});
    /// The same as a run of its own.
    RemovalResult moveIfUnchanged(const RemovalCandidate& listed, const QString& anchor = {});

    /// Moves the item as it is now (`entry`, described below `anchor`) whole to the Trash,
    /// measured just before it goes as a removal counts; its figure adds to the `run` only
    /// when it moved. `failed` when the Trash refused it.
    RemovalResult moveMeasured(const FileEntry& entry, CountedInodes& run, const QString& anchor = {});

    /// Moves one listed file (by its own bytes) whole to the Trash; it adds `bytes` to the
    /// `run` when it moved, unless the run counted another link of it already.
    RemovalResult moveFile(const NativePath& path, std::int64_t bytes, CountedInodes& run);

    /// Moves a folder holding a mount point piece by piece: every entry in it goes to the
    /// Trash but the mount points and the folders leading to them, which stay with what lies
    /// beyond (each mount counted in `leftAtMounts`), and the trash folders kept there. Each
    /// piece keeps its own record, so a restore puts it back where it was. A folder that is
    /// itself a mount's root is the listed side: what it holds goes, and it is `removed` when
    /// all of that went (the root stays, as no move takes it); any other is never `removed`.
    RemovalResult moveUpToMounts(const FileEntry& folder, CountedInodes& run, const QString& anchor = {});

    /// The existing trash folders, the home trash first, each once.
    virtual std::vector<TrashFolder> trashFolders() const = 0;

    /// The existing folders that hold the trashed items themselves.
    virtual QStringList itemFolders() const = 0;

    /// Removes every trashed item with its record; reports what went.
    virtual RemovalResult empty() = 0;
    /// The same, telling `progress` after each item (by default once, at the end).
    virtual RemovalResult emptyWithProgress(const RemovalProgress& progress);

    /// Removes the trashed items and records of one trash folder only; `removed` is true
    /// when every item went. Folders the service does not list are the caller's to refuse.
    virtual RemovalResult emptyFolder(const TrashFolder& folder) = 0;

    /// Every trashed item of `folder` with its record, each measured as `sizeBytes` measures.
    static std::vector<TrashEntry> entriesOf(const TrashFolder& folder);
    /// The same over every trash folder.
    std::vector<TrashEntry> entries() const;
    /// Removes exactly the listed items and their records, each only while it is as listed:
    /// an item trashed since, or one replaced under the same name, stays. `removed` is true
    /// when every listed item went. `progress` follows every listed entry.
    static RemovalResult removeEntries(const std::vector<TrashEntry>& entries, const RemovalProgress& progress = {});
    /// The sum of the listed items' measured sizes.
    static std::int64_t measuredTotal(const std::vector<TrashEntry>& entries);

    /// The measured size of everything in the Trash (see `FileTreeWalker::directorySize`);
    /// with `skipHidden`, hidden items are left out and hidden folders not entered.
    std::int64_t sizeBytes(bool skipHidden = false) const;

    /// The current user's Trash on this host.
    static TrashService& system();
};

} // namespace zelvix::platform
