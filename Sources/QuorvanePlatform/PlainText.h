#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace zelvix::platform {

/// Small text rules shared by the parsers of tool output and kernel answers. Pure; any thread.
namespace PlainText {

/// `bytes` as UTF-8 text; absent when they are not valid UTF-8.
std::optional<QString> decodeUtf8Strictly(const QByteArray& bytes);

/// `text` without spaces and tabs at either end (line breaks and other blanks stay).
QString trimSpacesAndTabs(const QString& text);

} // namespace PlainText

} // namespace zelvix::platform
