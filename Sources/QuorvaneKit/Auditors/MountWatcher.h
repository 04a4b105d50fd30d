#pragma once

#include "MountTableWatch.h"

#include <QString>

#include <functional>
#include <memory>
#include <mutex>

namespace zelvix {

/// The volume shield's live watch: names each mount point as a volume is mounted, so the
/// external-volume audit can look at it at once. `start` and `stop` come from one
/// controlling thread; the listener runs on the watch's own thread.
class MountWatcher
{
public:
    using Listener = std::function<void(const QString& mountPoint)>;

    static MountWatcher& shared();

    /// Over `table` (this process's mount table unless given).
    explicit MountWatcher(QString table = QStringLiteral("/proc/self/mountinfo"));
    ~MountWatcher();
    MountWatcher(const MountWatcher&) = delete;
    MountWatcher& operator=(const MountWatcher&) = delete;

    /// Ignored while running; stays stopped when the table cannot be watched.
    void start();
    void stop();
    bool isRunning() const;
    void setOnVolumeMounted(Listener listener);

private:
    QString m_table;
    std::unique_ptr<platform::MountTableWatch> m_watch;
    std::mutex m_mutex;
    Listener m_listener;
};

} // namespace zelvix
