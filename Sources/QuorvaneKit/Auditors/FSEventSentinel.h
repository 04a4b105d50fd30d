#pragma once

#include "FolderEventStream.h"
#include "HostPaths.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace zelvix {

/// The persistence sentinel: watches the folders where software installs itself to start
/// automatically, and Downloads, and reports each created, renamed or modified file at most
/// once per half second per path. It does not judge the file. `start`, `stop` and `flush`
/// come from one controlling thread; the listener runs on the stream's reader thread, one
/// batch at a time, and must not call `stop` or `flush` itself. When the system loses events
/// (its queue overflowed), the sentinel keeps watching and names each watched folder once to
/// the rescan listener, since files below it may have arrived unreported.
class FSEventSentinel
{
public:
    /// Monotonic seconds.
    using Clock = std::function<double()>;
    using Listener = std::function<void(const QUrl& file)>;
    /// Gets a watched folder whose recent changes were lost.
    using RescanListener = std::function<void(const QUrl& folder)>;

    static constexpr double debounceInterval = 0.5;
    static constexpr int pruneThreshold = 1000;
    static constexpr double pruneAge = 10.0;
    /// Created, renamed or modified.
    static constexpr unsigned reportedFlags =
        platform::itemCreated | platform::itemRenamed | platform::itemModified;

    static FSEventSentinel& shared();

    FSEventSentinel();
    explicit FSEventSentinel(Clock clock);
    ~FSEventSentinel();
    FSEventSentinel(const FSEventSentinel&) = delete;
    FSEventSentinel& operator=(const FSEventSentinel&) = delete;

    /// The launch, plug-in, extension and Downloads folders that exist, in a fixed order.
    static QStringList defaultMonitoredPaths(const platform::HostPaths& paths = platform::HostPaths());

    /// Watches `paths` at their resolved locations; ignored while running or for no paths.
    void start(const QStringList& paths);
    /// Stops watching and forgets every debounce time; nothing when stopped.
    void stop();
    /// Returns after the events that happened before the call have been handled.
    void flush();
    bool isRunning() const;
    /// The resolved folders being watched (empty when stopped).
    QStringList watchedPaths() const;

    void setOnFileEvent(Listener listener);
    /// Called on the reader thread, like the file listener; not debounced.
    void setOnRescanNeeded(RescanListener listener);

    /// Filters, debounces and reports one batch; the stream's handler.
    void handleEvents(const std::vector<platform::FolderEvent>& batch);
    /// How many paths hold a debounce time.
    int debounceEntryCount() const;

private:
    Clock m_clock;
    std::unique_ptr<platform::FolderEventStream> m_stream;
    mutable std::mutex m_mutex;
    QHash<QString, double> m_debounce;
    Listener m_onFileEvent;
    RescanListener m_onRescanNeeded;
};

} // namespace zelvix
