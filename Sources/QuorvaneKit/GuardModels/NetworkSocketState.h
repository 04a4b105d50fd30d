#pragma once

#include <QString>

#include <optional>

namespace zelvix {

/// The state of an open socket, in the open-files tool's words; `other` for any other or no state.
enum class NetworkSocketState : unsigned char { listen, established, timeWait, closeWait, other };

namespace NetworkSocketStates {
/// The coded form, also the text screens show ("TIME_WAIT"); the parenthesised forms are not accepted.
QString rawValue(NetworkSocketState state);
/// The case whose raw value equals `raw` exactly (case-sensitive, no trimming), or nothing.
std::optional<NetworkSocketState> fromRawValue(const QString& raw);
} // namespace NetworkSocketStates

} // namespace zelvix
