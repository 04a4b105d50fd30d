/*
 * Adapts the file-event and privacy watchers to the interface the Guard controller drives, passing
 * calls straight through. Listeners are moved on to the watchers, so the adapter holds no listener
 * or running state of its own. The stored paths serve only to work out the default folders;
 * starting the file watch uses whatever list the caller hands in.
 */
#include "GuardLiveWatch.h"

#include "FSEventSentinel.h"
#include "PrivacySentinel.h"

namespace zelvix {
namespace {

class SentinelLiveWatch final : public GuardLiveWatch
{
public:
    SentinelLiveWatch(FSEventSentinel& files, PrivacySentinel& privacy, platform::HostPaths paths)
        : m_files(files), m_privacy(privacy), m_paths(std::move(paths))
    {
    }

    void setOnFileEvent(FileListener listener) override { m_files.setOnFileEvent(std::move(listener)); }
    QStringList defaultMonitoredPaths() override { return FSEventSentinel::defaultMonitoredPaths(m_paths); }
    void startFileSentinel(const QStringList& paths) override { m_files.start(paths); }
    void stopFileSentinel() override { m_files.stop(); }
    void setOnPrivacyEvent(PrivacyListener listener) override
    {
        m_privacy.setOnPrivacyEvent(std::move(listener));
    }
    void startPrivacyMonitoring() override { m_privacy.startMonitoring(); }
    void stopPrivacyMonitoring() override { m_privacy.stopMonitoring(); }

private:
    // Borrowed, not owned: releasing the last shared pointer to the adapter neither stops the
    // watchers nor clears their listeners.
    FSEventSentinel& m_files;
    PrivacySentinel& m_privacy;
    platform::HostPaths m_paths;
};

} // namespace

std::shared_ptr<GuardLiveWatch> GuardLiveWatch::over(FSEventSentinel& files, PrivacySentinel& privacy,
                                                     platform::HostPaths paths)
{
    return std::make_shared<SentinelLiveWatch>(files, privacy, std::move(paths));
}

} // namespace zelvix
