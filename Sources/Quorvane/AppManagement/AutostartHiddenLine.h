#pragma once

#include <QByteArray>

#include <optional>

namespace zelvix {

/// Switches an autostart entry off and on by one line, so the user's file keeps every other
/// byte: off puts "Hidden=true" first in its "[Desktop Entry]" group (where it wins over
/// any later Hidden key), on takes exactly that line out again. Pure; any thread.
namespace AutostartHiddenLine {

/// The file with the line added; absent when it has no "[Desktop Entry]" group to hold it.
std::optional<QByteArray> added(const QByteArray& content);

/// The file with the first "Hidden=true" line of its "[Desktop Entry]" group removed
/// (with its line break); absent when the group holds no such line.
std::optional<QByteArray> removed(const QByteArray& content);

} // namespace AutostartHiddenLine

} // namespace zelvix
