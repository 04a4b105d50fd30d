#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zelvix::platform {

/// Text read from tools and files that must be UTF-8 as a whole. Thread-safe.
namespace Utf8 {

/// `bytes` decoded as UTF-8, or nothing when any of them is not valid UTF-8.
std::optional<QString> decodeStrictly(const QByteArray& bytes);

} // namespace Utf8

} // namespace zelvix::platform
