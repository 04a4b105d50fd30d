#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zelvix::platform {

/// Text as the parsers of tool output and kernel answers take it. Pure; any thread.
namespace PlainText {

/// `bytes` as UTF-8 text; absent when they are not valid UTF-8.
std::optional<QString> decodeUtf8Strictly(const QByteArray& bytes);

} // namespace PlainText

} // namespace zelvix::platform
