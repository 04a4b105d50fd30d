#pragma once

#include "CaptureDevices.h"
#include "HostPaths.h"
#include "PulseMicrophoneSource.h"
#include "UdevCameraMonitor.h"

#include <mutex>

namespace zelvix::platform {

/// Cameras from /sys/class/video4linux (the capture node of each device: "index" 0) and their
/// users from the open descriptors under /proc; microphones from the sound server when one is
/// given (without one: none, never running); camera connections from udev where it can be
/// listened to.
class SysfsCaptureDevices final : public CaptureDevices
{
public:
    static inline const QString videoClassFolder = QStringLiteral("/sys/class/video4linux");
    static inline const QString processFolder = QStringLiteral("/proc");

    explicit SysfsCaptureDevices(HostPaths paths = HostPaths(), qint32 ownPid = currentPid(),
                                 PulseMicrophoneSource* microphones = nullptr);

    QStringList cameraNames() override;
    QStringList microphoneNames() override { return m_microphones ? m_microphones->names() : QStringList(); }
    std::vector<CaptureClient> cameraClients() override;
    std::vector<CaptureClient> microphoneClients() override
    {
        return m_microphones ? m_microphones->clients() : std::vector<CaptureClient>();
    }
    bool isCameraInUse() override { return !cameraClients().empty(); }
    std::optional<bool> isMicrophoneRunning() override
    {
        return m_microphones ? m_microphones->isDefaultSourceRunning() : std::nullopt;
    }
    bool watch(Watchers watchers) override;
    void unwatch() override;

    static qint32 currentPid();

private:
    /// The camera device nodes ("/dev/video0"), by their sysfs entries.
    QStringList cameraNodes();

    HostPaths m_paths;
    qint32 m_ownPid;
    PulseMicrophoneSource* m_microphones;
    std::mutex m_watchMutex;
    UdevCameraMonitor m_cameraMonitor;
};

} // namespace zelvix::platform
