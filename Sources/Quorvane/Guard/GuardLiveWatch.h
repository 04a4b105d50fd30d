#pragma once

#include "HostPaths.h"
#include "PrivacyAccessEvent.h"

#include <QStringList>
#include <QUrl>

#include <functional>
#include <memory>

namespace zelvix {

class FSEventSentinel;
class PrivacySentinel;

/// The two live watchers as the Guard controller drives them: the file-event sentinel over
/// the launch, extension and Downloads folders, and the camera and microphone watch. Main
/// thread; the file listener may be called on any thread, the privacy listener on the main one.
class GuardLiveWatch
{
public:
    using FileListener = std::function<void(const QUrl& file)>;
    using PrivacyListener = std::function<void(const PrivacyAccessEvent& event)>;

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

    /// Drives `files` and `privacy` (which must outlive the watch), with the default folders
    /// of the home in `paths`. When the system lost events of a watched folder, its files
    /// (`filesToRecheck`) are reported to the file listener as if each had changed.
    static std::shared_ptr<GuardLiveWatch> over(FSEventSentinel& files, PrivacySentinel& privacy,
                                                platform::HostPaths paths = platform::HostPaths());

    /// The regular files in `folder` and below, links neither followed nor listed, at most
    /// `limit` of them, in no fixed order.
    static QStringList filesToRecheck(const QString& folder, int limit = 2000);
};

} // namespace zelvix
