#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace zelvix::platform::Lz4Frame {

/// The content of LZ4 frames (the form apt keeps its package lists in when told to compress
/// them), concatenated frames and skippable frames included. Checksums are not verified: the
/// files are the system's own. Damaged or truncated input, a match reaching before the start,
/// or content past `maxBytes` gives nothing; every length is checked against the input.
std::optional<QByteArray> decode(QByteArrayView input, qsizetype maxBytes);

/// Whether the bytes begin with an LZ4 frame's magic number.
bool isFrame(QByteArrayView input);

} // namespace zelvix::platform::Lz4Frame
