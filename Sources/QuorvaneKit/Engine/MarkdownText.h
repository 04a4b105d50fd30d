#pragma once

#include <QString>
#include <QStringList>

namespace zelvix::MarkdownText {

/// `text` on one line: every line break (CR, LF, CR LF, U+2028, U+2029) becomes one space.
QString oneLine(const QString& text);
/// A table cell that cannot break its row: on one line, "|" written "\|".
QString cell(const QString& text);
/// `text` between "**" marks, as a cell.
QString boldCell(const QString& text);
/// `text` as a code span: between single backticks, or, when it holds a backtick, fenced by
/// a run one longer than its longest run and padded by a space. On one line; "|" escaped so
/// the span also stays inside a table cell.
QString code(const QString& text);
/// A table row: "| " + the cells joined by " | " + " |". The cells are used as they are.
QString row(const QStringList& cells);

} // namespace zelvix::MarkdownText
