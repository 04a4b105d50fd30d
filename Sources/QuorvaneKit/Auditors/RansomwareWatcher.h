#pragma once

#include "FolderEventStream.h"
#include "HostPaths.h"
#include "RansomwareThreatItem.h"
#include "RenameBurstDetector.h"

#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>

namespace zelvix {

/// The ransomware shield's live watch: the user's document, desktop, picture, music, video
/// and download folders, recursively, within a share of the system's watch limit. A burst of
/// in-place renames to unknown extensions (`RenameBurstDetector`) whose files read as
/// encrypted is reported once per burst. Renames this process makes itself (Trash and vault
/// moves, shredding, uninstalls: `platform::OwnFileOperations`) never count. `start`, `stop`
/// and `flush` come from one controlling thread; the listener runs on the stream's reader
/// thread and must not call them.
class RansomwareWatcher
{
public:
    using Listener = std::function<void(const RansomwareThreatItem& burst)>;
    /// Monotonic seconds.
    using Clock = std::function<double()>;

    static RansomwareWatcher& shared();

    explicit RansomwareWatcher(Clock clock = {});
    ~RansomwareWatcher();
    RansomwareWatcher(const RansomwareWatcher&) = delete;
    RansomwareWatcher& operator=(const RansomwareWatcher&) = delete;

    /// The XDG Documents, Desktop, Pictures, Music, Videos and Downloads folders that exist,
    /// each once (a desktop may point two of them at one folder, or at the home itself).
    static QStringList defaultFolders(const platform::HostPaths& paths = platform::HostPaths());
    /// Half the system's per-user watch limit, so other programs keep theirs.
    static int defaultWatchBudget();

    /// Watches `folders` with at most `watchBudget` watches; ignored while running.
    void start(const QStringList& folders, int watchBudget = defaultWatchBudget());
    void stop();
    /// Returns after the events that happened before the call have been handled.
    void flush();
    bool isRunning() const;
    /// Whether some folder below the watched ones has no watch (the budget ran out).
    bool isPartlyWatched() const;

    /// The entropy at or above which a renamed file reads as encrypted.
    void setEntropyThreshold(double threshold);
    void setOnBurst(Listener listener);

    /// Looks for the pattern in one batch; the stream's handler.
    void handleEvents(const std::vector<platform::FolderEvent>& batch);

private:
    Clock m_clock;
    std::unique_ptr<platform::FolderEventStream> m_stream;
    mutable std::mutex m_mutex;
    RenameBurstDetector m_detector;
    double m_threshold;
    Listener m_onBurst;
};

} // namespace zelvix
