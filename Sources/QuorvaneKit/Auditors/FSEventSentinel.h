#pragma once

#include "FolderEventStream.h"
#include "HostPaths.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace zelvix {

/// The persistence sentinel: watches the folders where software installs itself to start
/// automatically, and Downloads, and reports each created, renamed or modified file once it
/// has settled: half a second after the last event for its path (a file written in steps is
/// reported once, with what it holds at the end), or at the latest five seconds after the
/// first one of a file that keeps changing. A file removed before it settled is not
/// reported. It does not judge the file. `start`, `stop` and `flush` come from one
/// controlling thread; the listener runs on the sentinel's own thread, and must not call
/// `stop` or `flush` itself. When the system loses events (its queue overflowed), the
/// sentinel keeps watching and names each watched folder once to the rescan listener (on the
/// stream's reader thread), since files below it may have arrived unreported.
class FSEventSentinel
{
public:
    /// Monotonic seconds.
    using Clock = std::function<double()>;
    using Listener = std::function<void(const QUrl& file)>;
    /// Gets a watched folder whose recent changes were lost.
    using RescanListener = std::function<void(const QUrl& folder)>;

    /// The quiet time after a path's last event before it is reported.
    static constexpr double debounceInterval = 0.5;
    /// The longest a changing path waits for its report.
    static constexpr double maximumDelay = 5.0;
    /// Created, renamed or modified.
    static constexpr unsigned reportedFlags =
        platform::itemCreated | platform::itemRenamed | platform::itemModified;

    static FSEventSentinel& shared();

    FSEventSentinel();
    explicit FSEventSentinel(Clock clock);
    ~FSEventSentinel();
    FSEventSentinel(const FSEventSentinel&) = delete;
    FSEventSentinel& operator=(const FSEventSentinel&) = delete;

    /// The launch, plug-in, extension and Downloads folders that exist, in a fixed order, then
    /// the start-up catalogue's folder places that exist (as the host holds them).
    static QStringList defaultMonitoredPaths(const platform::HostPaths& paths = platform::HostPaths());
    /// The catalogue's folder places that do not exist yet (software that installs itself there
    /// usually makes the folder too), and the folders of its file places that do not.
    static QStringList awaitedMonitoredPaths(const platform::HostPaths& paths = platform::HostPaths());
    /// The catalogue's file places (~/.profile, /etc/environment, …) as the host holds them.
    static QStringList monitoredFiles(const platform::HostPaths& paths = platform::HostPaths());

    /// Watches `paths` at their resolved locations, each of `awaited` once it appears, and
    /// each of `files` through its folder (that folder alone, and only that file of it);
    /// ignored while running or for nothing to watch.
    void start(const QStringList& paths, const QStringList& awaited = {}, const QStringList& files = {});
    /// Stops watching and forgets every pending report; nothing when stopped.
    void stop();
    /// Returns after the events that happened before the call have been reported, settled or not.
    void flush();
    bool isRunning() const;
    /// The resolved folders being watched (empty when stopped).
    QStringList watchedPaths() const;

    void setOnFileEvent(Listener listener);
    /// Called on the reader thread, like the file listener; not debounced.
    void setOnRescanNeeded(RescanListener listener);

    /// Filters one batch and notes its paths as pending; the stream's handler.
    void handleEvents(const std::vector<platform::FolderEvent>& batch);
    /// Reports every pending path that has settled by now (every one with `all`); answers the
    /// clock time at which the next one settles, if any is left.
    std::optional<double> reportSettled(bool all = false);
    /// How many paths wait for their report.
    int debounceEntryCount() const;

private:
    struct Pending
    {
        double first = 0;
        double last = 0;
    };
    void runSettler();

    Clock m_clock;
    std::unique_ptr<platform::FolderEventStream> m_stream;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_settler;
    QHash<QString, Pending> m_pending;
    /// Folders watched for some files of their own, and those files (resolved folder + name).
    QSet<QString> m_fileFolders;
    QSet<QString> m_watchedFiles;
    Listener m_onFileEvent;
    RescanListener m_onRescanNeeded;
};

} // namespace zelvix
