#pragma once

#include <QString>

#include <optional>

namespace zelvix {

/// The transport of an open socket.
enum class NetworkSocketProtocol : unsigned char { tcp, udp };

namespace NetworkSocketProtocols {
/// The coded form ("TCP", "UDP").
QString rawValue(NetworkSocketProtocol protocol);
/// The case whose raw value equals `raw` exactly (case-sensitive, no trimming), or nothing.
std::optional<NetworkSocketProtocol> fromRawValue(const QString& raw);
} // namespace NetworkSocketProtocols

} // namespace zelvix
