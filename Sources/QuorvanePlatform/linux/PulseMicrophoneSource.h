#pragma once

#include "CaptureDevices.h"

#include <functional>
#include <memory>
#include <mutex>

struct pa_threaded_mainloop;
struct pa_context;

namespace zelvix::platform {

/// Microphones through the sound server (PulseAudio, or PipeWire's PulseAudio service): the
/// input sources that are not monitors of an output, the default source's running state, and
/// the recording streams with their process. Each query opens its own short connection and is
/// bounded in time; without a server there are no microphones and none is running. `watch`
/// keeps one connection subscribed to source and stream changes. Any thread.
class PulseMicrophoneSource
{
public:
    PulseMicrophoneSource();
    ~PulseMicrophoneSource();

    QStringList names();
    /// None without a server or a default source.
    std::optional<bool> isDefaultSourceRunning();
    std::vector<CaptureClient> clients();

    /// Calls `changed` on the server link's thread after each change; false without a server.
    bool watch(std::function<void()> changed);
    void unwatch();

private:
    struct Connection;
    mutable std::mutex m_mutex;
    std::unique_ptr<Connection> m_watching;
};

} // namespace zelvix::platform
