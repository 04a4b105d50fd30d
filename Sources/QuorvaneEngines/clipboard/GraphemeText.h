#pragma once

#include <QString>

namespace zelvix::GraphemeText {

/// User-perceived characters (extended grapheme clusters) of `text`, the unit in which
/// the clipboard history measures and cuts texts. When `stopAfter` is not negative,
/// counting stops once it passes that number, so a limit check on a long text stays cheap.
qsizetype count(const QString& text, qsizetype stopAfter = -1);

/// Whether `text` holds more than `limit` user-perceived characters.
bool isLongerThan(const QString& text, qsizetype limit);

/// The first `characters` user-perceived characters of `text`.
QString left(const QString& text, qsizetype characters);

} // namespace zelvix::GraphemeText
