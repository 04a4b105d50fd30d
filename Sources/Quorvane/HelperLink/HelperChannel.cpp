#include "HelperChannel.h"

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

std::optional<HelperResponse> HelperChannel::call(HelperProtocol::Method method, const QStringList& arguments,
                                                  Clock::time_point deadline)
{
    const HelperRequest request{m_nextId++, method, arguments};
    const QByteArray packet = request.encode();
    if (packet.size() > HelperWire::maximumPacketSize || !m_socket.send(packet))
        return std::nullopt;
    const auto remaining = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    const auto received =
        m_socket.receive(HelperWire::maximumPacketSize, std::max(remaining, std::chrono::milliseconds(0)));
    if (received.status != platform::PacketSocket::ReceiveStatus::packet)
        return std::nullopt;
    const auto response = HelperResponse::decode(received.data);
    const bool versionCall = method == HelperProtocol::Method::helperVersion;
    if (!response || response->id != request.id || response->version.has_value() != versionCall)
        return std::nullopt;
    return response;
}

} // namespace zelvix
