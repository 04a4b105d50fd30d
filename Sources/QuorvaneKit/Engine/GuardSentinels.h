#pragma once

#include "PrivacyAccessEvent.h"

#include <QList>
#include <QStringList>

namespace zelvix {

/// The live watchers whose state the Guard shields show: the file-event sentinel (persistence
/// folders and Downloads) and the privacy sentinel (camera and microphone). Any thread.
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
};

} // namespace zelvix
