#include "MountWatcher.h"

namespace zelvix {

MountWatcher& MountWatcher::shared()
{
    static auto* watcher = new MountWatcher;
    return *watcher;
}

MountWatcher::MountWatcher(QString table) : m_table(std::move(table)) {}

MountWatcher::~MountWatcher()
{
    stop();
}

void MountWatcher::start()
{
    if (m_watch)
        return;
    m_watch = platform::MountTableWatch::start(
        [this](const QList<platform::MountTableEntry>& mounted) {
            std::lock_guard lock(m_mutex);
            for (const platform::MountTableEntry& entry : mounted) {
                if (m_listener)
                    m_listener(entry.mountPoint);
            }
        },
        m_table);
}

void MountWatcher::stop()
{
    m_watch.reset();
}

bool MountWatcher::isRunning() const
{
    return m_watch != nullptr;
}

void MountWatcher::setOnVolumeMounted(Listener listener)
{
    std::lock_guard lock(m_mutex);
    m_listener = std::move(listener);
}

} // namespace zelvix
