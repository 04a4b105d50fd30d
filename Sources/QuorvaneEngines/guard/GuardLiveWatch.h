#pragma once

#include "HostPaths.h"
#include "PrivacyAccessEvent.h"
#include "RansomwareThreatItem.h"

#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

namespace zelvix {

class FSEventSentinel;
class MountWatcher;
class PrivacySentinel;
class RansomwareWatcher;

/// The live watchers as the Guard controller drives them: the file-event sentinel over the
/// launch, extension and Downloads folders, the camera and microphone watch, the ransomware
/// watch over the user's folders and the watch for mounted volumes. Main thread; the file,
/// burst and volume listeners may be called on any thread, the privacy listener on the main one.
/// The ransomware and volume watches do nothing unless a watch implements them.
class GuardLiveWatch
{
public:
    using FileListener = std::function<void(const QUrl& file)>;
    using PrivacyListener = std::function<void(const PrivacyAccessEvent& event)>;
    using BurstListener = std::function<void(const RansomwareThreatItem& burst)>;
    using VolumeListener = std::function<void(const QString& mountPoint)>;

    virtual ~GuardLiveWatch() = default;

    virtual void setOnFileEvent(FileListener listener) = 0;
    /// The watched folders that exist now.
    virtual QStringList defaultMonitoredPaths() = 0;
    /// Watches `paths`, and the user's autostart and systemd user-unit folders once they appear.
    virtual void startFileSentinel(const QStringList& paths) = 0;
    virtual void stopFileSentinel() = 0;

    virtual void setOnPrivacyEvent(PrivacyListener listener) = 0;
    virtual void startPrivacyMonitoring() = 0;
    virtual void stopPrivacyMonitoring() = 0;

    virtual void setOnRansomwareBurst(BurstListener) {}
    /// Watches the user's document folders; a renamed file reads as encrypted at `entropyThreshold`.
    virtual void startRansomwareWatch(double /*entropyThreshold*/) {}
    virtual void stopRansomwareWatch() {}
    virtual bool isRansomwareWatchRunning() { return false; }
    /// Whether the folders are only partly watched (the watch limit was reached).
    virtual bool isRansomwareWatchPartial() { return false; }

    virtual void setOnVolumeMounted(VolumeListener) {}
    virtual void startVolumeWatch() {}
    virtual void stopVolumeWatch() {}

    /// Drives `files` and `privacy` (which must outlive the watch), with the default folders
    /// of the home in `paths`. When the system lost events of a watched folder, its files
    /// (`filesToRecheck`) are reported to the file listener as if each had changed.
    static std::shared_ptr<GuardLiveWatch> over(FSEventSentinel& files, PrivacySentinel& privacy,
                                                platform::HostPaths paths = platform::HostPaths());
    /// The same with the ransomware and volume watches too.
    static std::shared_ptr<GuardLiveWatch> over(FSEventSentinel& files, PrivacySentinel& privacy,
                                                RansomwareWatcher& ransomware, MountWatcher& volumes,
                                                platform::HostPaths paths = platform::HostPaths());

    /// The regular files in `folder` and below, links neither followed nor listed, at most
    /// `limit` of them, in no fixed order.
    static QStringList filesToRecheck(const QString& folder, int limit = 2000);
};

} // namespace zelvix
