#pragma once

#include <QString>

namespace zelvix::platform {

/// The one rule for "white space" in typed patterns, search queries and shown figures: a
/// tab or any Unicode space separator (category Zs, U+0020, U+00A0, U+2003, ...). Line
/// breaks and other control characters are text. Thread-safe.
namespace SpacesAndTabs {

bool isSpaceOrTab(QChar c);
/// `text` without the spaces and tabs at either end.
QString trimmed(const QString& text);
/// `text` holds nothing but spaces and tabs (an empty text included).
bool isBlank(const QString& text);

} // namespace SpacesAndTabs

} // namespace zelvix::platform
