#pragma once

#include "CaptureDevices.h"
#include "HostPaths.h"

namespace zelvix::platform {

/// Cameras from /sys/class/video4linux (the capture node of each device: "index" 0) and their
/// users from the open descriptors under /proc. Microphones: no sound-server link here yet,
/// so none are listed and the microphone is never running. Camera connections are not watched.
class SysfsCaptureDevices final : public CaptureDevices
{
public:
    static inline const QString videoClassFolder = QStringLiteral("/sys/class/video4linux");
    static inline const QString processFolder = QStringLiteral("/proc");

    explicit SysfsCaptureDevices(HostPaths paths = HostPaths(), qint32 ownPid = currentPid());

    QStringList cameraNames() override;
    QStringList microphoneNames() override { return {}; }
    std::vector<CaptureClient> cameraClients() override;
    std::vector<CaptureClient> microphoneClients() override { return {}; }
    bool isCameraInUse() override { return !cameraClients().empty(); }
    std::optional<bool> isMicrophoneRunning() override { return std::nullopt; }
    bool watch(Watchers) override { return false; }
    void unwatch() override {}

    static qint32 currentPid();

private:
    /// The camera device nodes ("/dev/video0"), by their sysfs entries.
    QStringList cameraNodes();

    HostPaths m_paths;
    qint32 m_ownPid;
};

} // namespace zelvix::platform
