/*
 * Carries calls to the helper daemon over one packet socket, one request and one reply at a time.
 * open() yields a channel only after the connection stands and the peer's credentials match the
 * allowed user ids, so no request is sent before that.
 */
#include "helperlink/HelperChannel.h"

#include "HelperPeerCheck.h"
#include "HelperRequest.h"

namespace zelvix {

HelperChannel::HelperChannel(platform::PacketSocket socket) : m_socket(std::move(socket)) {}

std::unique_ptr<HelperChannel> HelperChannel::open(const HelperClientConfiguration& configuration)
{
    platform::PacketSocket socket = platform::PacketSocket::connectTo(configuration.socketPath);
    if (!socket.isValid())
        return nullptr;
    if (!HelperPeerCheck::isTrustedDaemon(socket.peerCredentials(), configuration.daemonUids))
        return nullptr;
    return std::unique_ptr<HelperChannel>(new HelperChannel(std::move(socket)));
}

namespace {

std::chrono::milliseconds until(HelperChannel::Clock::time_point moment)
{
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(moment - HelperChannel::Clock::now());
    // A deadline 50 ms in the past gives 0, not -50.
    return std::max(left, std::chrono::milliseconds(0));
}

} // namespace

std::optional<HelperResponse> HelperChannel::call(HelperProtocol::Method method, const QStringList& arguments,
                                                  Clock::time_point deadline, const LongWait& longWait,
                                                  int revision)
{
    m_closedUnanswered = false;
    const HelperRequest request{m_nextId++, method, arguments, revision};
    const QByteArray packet = request.encode();
    if (packet.size() > HelperWire::maximumPacketSize || !m_socket.send(packet))
        return std::nullopt;
    using Status = platform::PacketSocket::ReceiveStatus;
    // With the notice due after 2 s and the deadline after 30 s, this first wait ends at 2 s; the
    // notice goes up and the second wait gets the remaining 28 s.
    auto received = m_socket.receive(HelperWire::maximumPacketSize,
                                     until(longWait.notice ? std::min(longWait.at, deadline) : deadline));
    if (received.status == Status::timedOut && longWait.notice && longWait.at < deadline) {
        longWait.notice(true);
        received = m_socket.receive(HelperWire::maximumPacketSize, until(deadline));
        longWait.notice(false);
    }
    if (received.status != Status::packet) {
        // Tells a peer that hung up without answering from a mere timeout.
        m_closedUnanswered = received.status == Status::closed;
        return std::nullopt;
    }
    const auto response = HelperResponse::decode(received.data);
    const bool versionCall = method == HelperProtocol::Method::helperVersion;
    // A late reply to an earlier call carries an older id and is refused. The version field must
    // be present for helperVersion and absent for other methods.
    if (!response || response->id != request.id || response->version.has_value() != versionCall)
        return std::nullopt;
    return response;
}

} // namespace zelvix
