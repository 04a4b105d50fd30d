#pragma once

#include "UniqueFd.h"

#include <QString>

#include <functional>
#include <thread>

struct udev;
struct udev_monitor;

namespace zelvix::platform {

/// Cameras plugged in and out, from udev's "video4linux" events (capture nodes only), on a
/// thread of its own. Any thread may start and stop it.
class UdevCameraMonitor
{
public:
    using Handler = std::function<void(const QString& name, bool connected)>;

    UdevCameraMonitor() = default;
    ~UdevCameraMonitor();
    UdevCameraMonitor(const UdevCameraMonitor&) = delete;
    UdevCameraMonitor& operator=(const UdevCameraMonitor&) = delete;

    /// False when udev cannot be listened to here (no udev, a container); nothing then runs.
    bool start(Handler handler);
    /// No handler call runs once this returns. Not from the handler.
    void stop();

private:
    void run();

    udev* m_udev = nullptr;
    udev_monitor* m_monitor = nullptr;
    UniqueFd m_wakeRead;
    UniqueFd m_wakeWrite;
    Handler m_handler;
    std::thread m_reader;
};

} // namespace zelvix::platform
