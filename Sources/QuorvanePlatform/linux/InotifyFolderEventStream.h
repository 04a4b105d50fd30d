#pragma once

#include "FolderEventStream.h"
#include "UniqueFd.h"

#include <QHash>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace zelvix::platform {

/// The folder-event stream over inotify: one descriptor, a watch per folder, one reader
/// thread woken by the descriptor or by a pipe that carries flush and stop requests.
class InotifyFolderEventStream final : public FolderEventStream
{
public:
    InotifyFolderEventStream(UniqueFd inotify, UniqueFd wakeRead, UniqueFd wakeWrite, Handler handler,
                             FolderEventStreamOptions options = {});
    ~InotifyFolderEventStream() override;

    /// Watches the folders and waits for the awaited ones; false when nothing could be watched.
    bool watchTopFolders(const QStringList& folders);
    void run();

    void flush() override;
    QStringList watchedFolders() const override;
    bool isPartlyWatched() const override;

private:
    /// Adds watches for `folder` and every folder below it; answers the new entries found
    /// below it when `reportEntries` (a folder moved in brings its contents).
    void watchTree(const QString& folder, bool reportEntries, std::vector<FolderEvent>& found);
    bool addWatch(const QString& folder);
    /// Watches every awaited folder that exists now as a top folder (reporting what it holds
    /// into `found`), and the nearest existing parent of each of the others for its arrival.
    void armAwaitedFolders(std::vector<FolderEvent>& found);
    void forgetTree(const QString& folder);
    /// Reads everything queued now and hands it over; false when the descriptor failed.
    bool drain();
    /// Decodes one read's worth of events and hands them over as one batch.
    void deliver(const char* events, size_t length);
    /// After an overflow: watches what appeared unseen and asks for a look at every top folder.
    void recoverLostEvents(std::vector<FolderEvent>& batch);

    UniqueFd m_inotify;
    UniqueFd m_wakeRead;
    UniqueFd m_wakeWrite;
    Handler m_handler;
    FolderEventStreamOptions m_options;
    QHash<int, QString> m_folders;
    /// Parents watched (alone, not below) for an awaited folder to appear in them.
    QHash<int, QString> m_awaitWatches;
    QStringList m_awaited;
    /// The moved-away half of a rename, until its other half is read.
    quint32 m_movedFromCookie = 0;
    QString m_movedFromPath;

    mutable std::mutex m_topMutex;
    QStringList m_topFolders;
    std::atomic<bool> m_partlyWatched{false};

    std::mutex m_mutex;
    std::condition_variable m_flushed;
    quint64 m_flushRequested = 0;
    quint64 m_flushDone = 0;
    bool m_stopping = false;
    std::thread m_reader;
};

} // namespace zelvix::platform
