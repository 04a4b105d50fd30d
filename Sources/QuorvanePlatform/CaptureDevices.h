#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace zelvix::platform {

/// A process that holds a capture device open.
struct CaptureClient
{
    qint32 pid = 0;
    /// The process's own short name.
    QString processName;
    /// The device node or stream it uses.
    QString device;

    friend bool operator==(const CaptureClient&, const CaptureClient&) = default;
};

/// The cameras and microphones of this machine and who uses them. Reads block briefly; any
/// thread. Watch callbacks come on a thread of the source's own.
class CaptureDevices
{
public:
    struct Watchers
    {
        /// The default input's running state may have changed.
        std::function<void()> microphoneChanged;
        /// A camera was plugged in (true) or out (false), by its name.
        std::function<void(const QString& name, bool connected)> cameraConnection;
    };

    virtual ~CaptureDevices() = default;

    virtual QStringList cameraNames() = 0;
    virtual QStringList microphoneNames() = 0;
    /// Other processes holding a camera open (never this one).
    virtual std::vector<CaptureClient> cameraClients() = 0;
    /// Processes recording from a microphone.
    virtual std::vector<CaptureClient> microphoneClients() = 0;
    /// Some other process holds a camera open.
    virtual bool isCameraInUse() = 0;
    /// Whether the default input is recording for anyone; none without a default input.
    virtual std::optional<bool> isMicrophoneRunning() = 0;

    /// Starts calling `watchers`; a second call replaces them. Answers whether microphone
    /// changes can be watched (camera connections are watched where the system can).
    virtual bool watch(Watchers watchers) = 0;
    /// Stops calling; no callback runs once this returns.
    virtual void unwatch() = 0;

    /// This machine's devices.
    static CaptureDevices& system();
};

} // namespace zelvix::platform
