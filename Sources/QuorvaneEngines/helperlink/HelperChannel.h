#pragma once

#include "helperlink/HelperClientConfiguration.h"
#include "HelperProtocol.h"
#include "HelperResponse.h"
#include "PacketSocket.h"

#include <chrono>
#include <functional>
#include <memory>

namespace zelvix {

/// One open connection to the daemon, on the application's side. Not thread-safe: the
/// client uses it for one call at a time.
class HelperChannel
{
public:
    using Clock = std::chrono::steady_clock;

    /// Connects and makes sure the socket belongs to the daemon's user; empty on failure.
    static std::unique_ptr<HelperChannel> open(const HelperClientConfiguration& configuration);

    /// Told when a call has waited long (see `call`).
    struct LongWait
    {
        Clock::time_point at;
        std::function<void(bool waiting)> notice;
    };

    /// Sends one call, stating the form of the answers `revision` (`HelperWire`), and waits
    /// for its answer until `deadline`. Empty when the connection failed, was closed, timed
    /// out or answered nonsense: it is then unusable.
    /// With `longWait`, its notice is told `true` when no answer has come by its time and
    /// `false` when the wait then ends.
    std::optional<HelperResponse> call(HelperProtocol::Method method, const QStringList& arguments,
                                       Clock::time_point deadline, const LongWait& longWait = {},
                                       int revision = HelperWire::textRevision);

    /// Whether the last call ended with the daemon closing the connection unanswered, as an
    /// earlier daemon does with a request that states a form of the answers.
    bool closedUnanswered() const { return m_closedUnanswered; }

private:
    explicit HelperChannel(platform::PacketSocket socket);

    platform::PacketSocket m_socket;
    quint64 m_nextId = 1;
    bool m_closedUnanswered = false;
};

} // namespace zelvix
