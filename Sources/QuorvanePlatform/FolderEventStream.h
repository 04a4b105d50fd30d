#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

namespace zelvix::platform {

/// What happened to one path below a watched folder. The values are those of the file-event
/// flags the sentinel was written against, so its filters read the same.
enum FolderEventFlag : unsigned {
    /// Events below this watched top folder were lost (the system's queue overflowed); what
    /// is there now has to be looked at again. Watching goes on.
    mustScanSubfolders = 0x1,
    itemCreated = 0x100,
    itemRemoved = 0x200,
    itemAttributesChanged = 0x400,
    itemRenamed = 0x800,
    itemModified = 0x1000,
};

struct FolderEvent
{
    QString path;
    unsigned flags = 0;
    /// For the new name of an entry renamed inside the watched folders: its old path.
    QString renamedFrom;
};

/// How far a stream reaches beyond its top folders.
struct FolderEventStreamOptions
{
    /// Folders that do not exist yet: once one appears (made or moved in, its parents too) it
    /// is watched like a top folder and what it already holds is reported as created.
    QStringList awaitedFolders;
    /// Top folders watched alone, not the folders below them (a home folder, /etc: watched for
    /// a few files of their own).
    QStringList shallowFolders;
    /// The most folders the stream watches (0: as many as the system allows). Past it, or past
    /// the system's limit, the rest is left out and `isPartlyWatched()` says so.
    int watchBudget = 0;
};

/// Watches folders and everything below them (folders created or moved in later too) and
/// hands each batch of events to one handler, on the stream's own reader thread, one batch at
/// a time. Created = a new or moved-in entry; renamed = either side of a move; modified = a
/// write or the close of a written file; removals and attribute changes are passed with their
/// own flags. Symbolic links below the folders are not followed. A folder past the system's
/// watch limit is left out. When the system drops events, the stream watches the folders that
/// appeared meanwhile and hands over one `mustScanSubfolders` event per top folder. Destroying
/// the stream stops it and waits for the reader.
class FolderEventStream
{
public:
    using Handler = std::function<void(const std::vector<FolderEvent>& batch)>;

    virtual ~FolderEventStream() = default;

    /// Delivers every event that happened before the call, then returns. Not from the handler.
    virtual void flush() = 0;
    /// The top folders that are watched (those that could be, and awaited ones that appeared).
    virtual QStringList watchedFolders() const = 0;
    /// Whether some folder below the top folders has no watch (the budget or the system's
    /// watch limit was reached). Any thread.
    virtual bool isPartlyWatched() const = 0;

    /// A running stream over `folders`; none when the system refuses to watch anything (and
    /// nothing is awaited).
    static std::unique_ptr<FolderEventStream> start(const QStringList& folders, Handler handler,
                                                    const FolderEventStreamOptions& options = {});
};

} // namespace zelvix::platform
