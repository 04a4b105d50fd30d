#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <variant>
#include <vector>

namespace zelvix {

/// One argument of a formatted text: a text, an integer or a real.
using TextArgument = std::variant<QString, std::int64_t, double>;

/// printf-style formatting limited to the placeholders the text tables use:
/// "%@" (a text), "%d" (an integer), "%.0f" (a real, no decimals) and "%%".
/// Independent of any locale: "." as decimal separator, no grouping.
namespace TextFormatter {

QString format(const QString& text, const std::vector<TextArgument>& arguments);

/// The placeholders of a text in order ("%@", "%d", "%.0f"); "%%" is not one.
QStringList placeholders(const QString& text);

} // namespace TextFormatter

} // namespace zelvix
