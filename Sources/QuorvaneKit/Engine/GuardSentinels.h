#pragma once

#include "PrivacyAccessEvent.h"

#include <QList>
#include <QStringList>

namespace zelvix {

/// The live watchers whose state the Guard shields show: the file-event sentinel (persistence
/// folders and Downloads), the privacy sentinel (camera and microphone), and the watchers
/// behind the network, ransomware, volume and download-quarantine shields. A shield shows
/// active only while its watcher runs, so a watcher that does not exist yet answers false.
/// Any thread.
class GuardSentinels
{
public:
    virtual ~GuardSentinels() = default;

    virtual bool isFileSentinelRunning() = 0;
    /// The resolved folders the file-event sentinel watches; empty when stopped.
    virtual QStringList fileSentinelWatchedPaths() = 0;

    virtual bool isPrivacySentinelMonitoring() = 0;
    virtual void startPrivacySentinel() = 0;
    virtual void stopPrivacySentinel() = 0;
    virtual QList<PrivacyAccessEvent> recentPrivacyEvents() = 0;
    virtual bool isMicrophoneRunning() = 0;
    virtual bool isCameraRunning() = 0;

    /// Whether something inspects the sockets continuously (not a one-off listing).
    virtual bool isNetworkMonitorRunning() = 0;
    /// Whether the document folders are watched for encryption as it happens.
    virtual bool isRansomwareWatcherRunning() = 0;
    /// Whether mounted volumes are watched as they come.
    virtual bool isVolumeWatcherRunning() = 0;
    /// Whether new downloads are checked for their quarantine mark as they land.
    virtual bool isQuarantineWatcherRunning() = 0;
    /// Whether a local ClamAV daemon answers its ping now. Blocks for the ping.
    virtual bool pingClamAV() = 0;
};

} // namespace zelvix
