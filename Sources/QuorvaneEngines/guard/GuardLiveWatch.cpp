/*
 * Drives the file, privacy, ransomware and volume watchers through the one GuardLiveWatch
 * interface, mostly by forwarding calls. The watchers belong to the caller and are held by
 * reference or plain pointer, so they must outlive the watch. The ransomware and volume ones are
 * optional: the shorter over leaves them null and their calls then do nothing. When the file
 * sentinel reports lost events for a folder, the folder is expanded into its files, which go to
 * the same listener as ordinary events.
 */
#include "guard/GuardLiveWatch.h"

#include "FSEventSentinel.h"
#include "MountWatcher.h"
#include "PrivacySentinel.h"
#include "RansomwareWatcher.h"

#include <QDirIterator>
#include <QFileInfo>

namespace zelvix {
namespace {

class SentinelLiveWatch final : public GuardLiveWatch
{
public:
    SentinelLiveWatch(FSEventSentinel& files, PrivacySentinel& privacy, platform::HostPaths paths)
        : m_files(files), m_privacy(privacy), m_paths(std::move(paths))
    {
    }

    void setOnFileEvent(FileListener listener) override
    {
        // Events the system dropped cannot be told apart, so every file of the folder is
        // looked at again; each is checked and alerted at most once as usual.
        m_files.setOnRescanNeeded([listener](const QUrl& folder) {
            // The listener may be empty, and calling an empty std::function throws
            // std::bad_function_call.
            if (!listener)
                return;
            for (const QString& file : GuardLiveWatch::filesToRecheck(folder.toLocalFile()))
                listener(QUrl::fromLocalFile(file));
        });
        // Moved last, after the rescan callback has taken its copy; the other way round that
        // callback would capture an emptied listener.
        m_files.setOnFileEvent(std::move(listener));
    }
    QStringList defaultMonitoredPaths() override { return FSEventSentinel::defaultMonitoredPaths(m_paths); }
    void startFileSentinel(const QStringList& paths) override
    {
        // The caller chooses the folders to watch now; the awaited folders and the single files
        // come from m_paths whatever the caller passes.
        m_files.start(paths, FSEventSentinel::awaitedMonitoredPaths(m_paths), FSEventSentinel::monitoredFiles(m_paths));
    }
    void stopFileSentinel() override { m_files.stop(); }
    void setOnPrivacyEvent(PrivacyListener listener) override
    {
        m_privacy.setOnPrivacyEvent(std::move(listener));
    }
    void startPrivacyMonitoring() override { m_privacy.startMonitoring(); }
    void stopPrivacyMonitoring() override { m_privacy.stopMonitoring(); }

    void setOnRansomwareBurst(BurstListener listener) override
    {
        // Without a ransomware watcher the listener is dropped, not kept for later, so
        // m_ransomware has to be set before this call.
        if (m_ransomware)
            m_ransomware->setOnBurst(std::move(listener));
    }
    void startRansomwareWatch(double entropyThreshold) override
    {
        if (!m_ransomware)
            return;
        // Set ahead of start, so that the watch begins with this threshold and not an earlier one.
        m_ransomware->setEntropyThreshold(entropyThreshold);
        m_ransomware->start(RansomwareWatcher::defaultFolders(m_paths));
    }
    void stopRansomwareWatch() override
    {
        if (m_ransomware)
            m_ransomware->stop();
    }
    bool isRansomwareWatchRunning() override { return m_ransomware && m_ransomware->isRunning(); }
    bool isRansomwareWatchPartial() override { return m_ransomware && m_ransomware->isPartlyWatched(); }

    void setOnVolumeMounted(VolumeListener listener) override
    {
        if (m_volumes)
            m_volumes->setOnVolumeMounted(std::move(listener));
    }
    void startVolumeWatch() override
    {
        if (m_volumes)
            m_volumes->start();
    }
    void stopVolumeWatch() override
    {
        if (m_volumes)
            m_volumes->stop();
    }

    // Not owned; null means the watch is absent. The longer over fills both right after
    // construction.
    RansomwareWatcher* m_ransomware = nullptr;
    MountWatcher* m_volumes = nullptr;

private:
    FSEventSentinel& m_files;
    PrivacySentinel& m_privacy;
    platform::HostPaths m_paths;
};

} // namespace

QStringList GuardLiveWatch::filesToRecheck(const QString& folder, int limit)
{
    QStringList files;
    // Hidden has to be asked for, or dot-files would be missed. FollowSymlinks is not given, so a
    // link to a parent folder cannot send the walk round in circles.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoSymLinks, QDirIterator::Subdirectories);
    // The limit is tested before the iterator moves, so a large tree is not walked to its end: of
    // 5000 files the default limit returns the first 2000 met. A limit of 0 gives an empty list.
    while (files.size() < limit && it.hasNext()) {
        const QFileInfo entry = it.nextFileInfo();
        // isFile() is also true for a link to a file, hence the second test.
        if (entry.isFile() && !entry.isSymLink())
            files.append(entry.filePath());
    }
    return files;
}

std::shared_ptr<GuardLiveWatch> GuardLiveWatch::over(FSEventSentinel& files, PrivacySentinel& privacy,
                                                     platform::HostPaths paths)
{
    return std::make_shared<SentinelLiveWatch>(files, privacy, std::move(paths));
}

std::shared_ptr<GuardLiveWatch> GuardLiveWatch::over(FSEventSentinel& files, PrivacySentinel& privacy,
                                                     RansomwareWatcher& ransomware, MountWatcher& volumes,
                                                     platform::HostPaths paths)
{
    // Kept as the concrete type, since the interface has no way to attach the two optional
    // watchers.
    auto watch = std::make_shared<SentinelLiveWatch>(files, privacy, std::move(paths));
    watch->m_ransomware = &ransomware;
    watch->m_volumes = &volumes;
    return watch;
}

} // namespace zelvix
