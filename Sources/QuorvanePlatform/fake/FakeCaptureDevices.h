#pragma once

#include "CaptureDevices.h"

#include <mutex>

namespace zelvix::platform {

/// Camera and microphone facts set by a test, and watch callbacks it fires. Thread-safe.
class FakeCaptureDevices final : public CaptureDevices
{
    template <typename Fn>
    auto locked(Fn fn) const -> decltype(fn())
    {
        std::lock_guard lock(m_mutex);
        return fn();
    }

public:
    QStringList cameraNames() override
    {
        return locked([&] { return m_cameras; });
    }
    QStringList microphoneNames() override
    {
        return locked([&] { return m_microphones; });
    }
    std::vector<CaptureClient> cameraClients() override
    {
        return locked([&] { return m_cameraClients; });
    }
    std::vector<CaptureClient> microphoneClients() override
    {
        return locked([&] { return m_microphoneClients; });
    }
    bool isCameraInUse() override
    {
        return locked([&] { return m_cameraInUse; });
    }
    std::optional<bool> isMicrophoneRunning() override
    {
        return locked([&] { return m_microphoneRunning; });
    }

    bool watch(Watchers watchers) override
    {
        std::lock_guard lock(m_mutex);
        ++m_watchCalls;
        m_watchers = std::move(watchers);
        return m_microphoneRunning.has_value();
    }
    void unwatch() override
    {
        std::lock_guard lock(m_mutex);
        ++m_unwatchCalls;
        m_watchers = {};
    }

    void setCameras(QStringList names)
    {
        locked([&] { m_cameras = std::move(names); });
    }
    void setMicrophones(QStringList names)
    {
        locked([&] { m_microphones = std::move(names); });
    }
    void setCameraClients(std::vector<CaptureClient> clients)
    {
        locked([&] { m_cameraClients = std::move(clients); });
    }
    void setMicrophoneClients(std::vector<CaptureClient> clients)
    {
        locked([&] { m_microphoneClients = std::move(clients); });
    }
    void setCameraInUse(bool inUse)
    {
        locked([&] { m_cameraInUse = inUse; });
    }
    /// None: no default input.
    void setMicrophoneRunning(std::optional<bool> running)
    {
        locked([&] { m_microphoneRunning = running; });
    }

    /// Calls the microphone watcher, if one is installed, as the source's thread would.
    void fireMicrophoneChanged()
    {
        const Watchers watchers = locked([&] { return m_watchers; });
        if (watchers.microphoneChanged)
            watchers.microphoneChanged();
    }
    void fireCameraConnection(const QString& name, bool connected)
    {
        const Watchers watchers = locked([&] { return m_watchers; });
        if (watchers.cameraConnection)
            watchers.cameraConnection(name, connected);
    }
    int watchCalls() const
    {
        return locked([&] { return m_watchCalls; });
    }
    int unwatchCalls() const
    {
        return locked([&] { return m_unwatchCalls; });
    }

private:
    mutable std::mutex m_mutex;
    QStringList m_cameras;
    QStringList m_microphones;
    std::vector<CaptureClient> m_cameraClients;
    std::vector<CaptureClient> m_microphoneClients;
    bool m_cameraInUse = false;
    std::optional<bool> m_microphoneRunning;
    Watchers m_watchers;
    int m_watchCalls = 0;
    int m_unwatchCalls = 0;
};

} // namespace zelvix::platform
