#pragma once

#include "RemovalResult.h"

#include <QString>
#include <QStringList>

#include <cstdint>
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

/// The user's Trash: one place that moving, measuring and emptying all use.
/// Blocking; any thread.
class TrashService
{
public:
    virtual ~TrashService() = default;

    /// Moves the item to the Trash; false when it could not be moved (it then stays put).
    virtual bool moveToTrash(const QString& path) = 0;

    /// The same for a path as the file system stores it, so a last component that is not
    /// UTF-8 (or holds a line break) moves by its own bytes; the folders above it must be
    /// text. By default through `moveToTrash`.
    virtual bool moveNativeToTrash(const QByteArray& nativePath);

    /// The existing trash folders, the home trash first, each once.
    virtual std::vector<TrashFolder> trashFolders() const = 0;

    /// The existing folders that hold the trashed items themselves.
    virtual QStringList itemFolders() const = 0;

    /// Removes every trashed item with its record; reports what went.
    virtual RemovalResult empty() = 0;

    /// Removes the trashed items and records of one trash folder only; `removed` is true
    /// when every item went. Folders the service does not list are the caller's to refuse.
    virtual RemovalResult emptyFolder(const TrashFolder& folder) = 0;

    /// The measured size of everything in the Trash (see `FileTreeWalker::directorySize`);
    /// with `skipHidden`, hidden items are left out and hidden folders not entered.
    std::int64_t sizeBytes(bool skipHidden = false) const;

    /// The current user's Trash on this host.
    static TrashService& system();
};

} // namespace zelvix::platform
