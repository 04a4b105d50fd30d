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

/// The forms of the wire a client can read, which it states in each request ("wire": N). The
/// daemon answers in the highest form both sides know, so a client of any release is answered
/// in a form it reads.
/// The first form, and the one of a request without "wire": a failure is its Polish text alone.
inline constexpr int textRevision = 1;
/// A failure also carries its sentence ("sentence": the kind and values of the text).
inline constexpr int sentenceRevision = 2;
/// The form this build speaks.
inline constexpr int currentRevision = sentenceRevision;
} // namespace HelperWire

} // namespace zelvix
