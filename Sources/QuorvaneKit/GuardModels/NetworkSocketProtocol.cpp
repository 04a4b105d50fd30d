/*
 * Maps the two transports to their stored names and back, with `rawValue` as the single source of
 * the spelling.
 */
#include "NetworkSocketProtocol.h"

#include <array>

namespace zelvix::NetworkSocketProtocols {

namespace {
// A new transport needs an entry here as well as in the switch, or its name is not recognised on
// reading.
constexpr std::array<NetworkSocketProtocol, 2> allCases = {
    NetworkSocketProtocol::tcp,
    NetworkSocketProtocol::udp,
};
} // namespace

QString rawValue(NetworkSocketProtocol protocol)
{
    switch (protocol) {
    case NetworkSocketProtocol::tcp:
        return QStringLiteral("TCP");
    case NetworkSocketProtocol::udp:
        return QStringLiteral("UDP");
    }
    return {};
}

std::optional<NetworkSocketProtocol> fromRawValue(const QString& raw)
{
    for (NetworkSocketProtocol protocol : allCases)
        if (rawValue(protocol) == raw)
            return protocol;
    return std::nullopt;
}

} // namespace zelvix::NetworkSocketProtocols
