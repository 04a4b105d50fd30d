#pragma once

#include <QtGlobal>

#include <chrono>

namespace zelvix {

/// Limits of the helper link's wire format: one JSON object per packet.
namespace HelperWire {
/// No packet in either direction may be larger.
inline constexpr qsizetype maximumPacketSize = 64 * 1024;
/// A failure text longer than this (in UTF-16 units) is cut, so that any reply fits in
/// one packet even when every character needs six bytes of escaping.
inline constexpr qsizetype maximumTextLength = 8 * 1024;
/// A call that has not been answered by then counts as a lost connection.
inline constexpr std::chrono::milliseconds defaultCallTimeout = std::chrono::seconds(60);
} // namespace HelperWire

} // namespace zelvix
