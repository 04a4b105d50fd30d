#include "UdevCameraMonitor.h"

#include <libudev.h>

#include <array>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace zelvix::platform {

UdevCameraMonitor::~UdevCameraMonitor()
{
    stop();
}

bool UdevCameraMonitor::start(Handler handler)
{
    stop();
    m_udev = udev_new();
    if (m_udev)
        m_monitor = udev_monitor_new_from_netlink(m_udev, "udev");
    int pipeEnds[2] = {-1, -1};
    if (!m_monitor ||
        udev_monitor_filter_add_match_subsystem_devtype(m_monitor, "video4linux", nullptr) < 0 ||
        udev_monitor_enable_receiving(m_monitor) < 0 || ::pipe2(pipeEnds, O_NONBLOCK | O_CLOEXEC) != 0) {
        stop();
        return false;
    }
    m_wakeRead = UniqueFd(pipeEnds[0]);
    m_wakeWrite = UniqueFd(pipeEnds[1]);
    m_handler = std::move(handler);
    m_reader = std::thread([this] { run(); });
    return true;
}

void UdevCameraMonitor::stop()
{
    if (m_reader.joinable()) {
        const char wake = 's';
        (void)::write(m_wakeWrite.get(), &wake, 1);
        m_reader.join();
    }
    if (m_monitor)
        udev_monitor_unref(m_monitor);
    if (m_udev)
        udev_unref(m_udev);
    m_monitor = nullptr;
    m_udev = nullptr;
    m_wakeRead = UniqueFd();
    m_wakeWrite = UniqueFd();
    m_handler = {};
}

void UdevCameraMonitor::run()
{
    std::array<pollfd, 2> waits{{{udev_monitor_get_fd(m_monitor), POLLIN, 0}, {m_wakeRead.get(), POLLIN, 0}}};
    for (;;) {
        if (::poll(waits.data(), waits.size(), -1) < 0)
            continue;
        if (waits[1].revents)
            return;
        udev_device* device = udev_monitor_receive_device(m_monitor);
        if (!device)
            continue;
        const char* action = udev_device_get_action(device);
        const char* index = udev_device_get_sysattr_value(device, "index");
        const bool connected = action && std::strcmp(action, "add") == 0;
        const bool disconnected = action && std::strcmp(action, "remove") == 0;
        // A camera shows several nodes; only its capture node (index 0) stands for it.
        if ((connected || disconnected) && (!index || std::strcmp(index, "0") == 0)) {
            const char* name = udev_device_get_sysattr_value(device, "name");
            if (!name)
                name = udev_device_get_property_value(device, "ID_V4L_PRODUCT");
            if (!name)
                name = udev_device_get_sysname(device);
            m_handler(QString::fromUtf8(name ? name : ""), connected);
        }
        udev_device_unref(device);
    }
}

} // namespace zelvix::platform
