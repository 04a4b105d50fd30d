#pragma once

#include <QByteArray>

#include <optional>

namespace zelvix::platform {

/// Reads and edits the keys of a desktop entry's "[Desktop Entry]" group in its own text, so
/// a user's file keeps every byte the edit does not touch (comments, other groups, line
/// breaks, translations). Duplicate keys read as GLib's key-file reader, which the session
/// uses, reads them: the last one wins. Pure; any thread.
namespace DesktopEntryKeys {

/// The value of `key` in the group (the last line of that key, trimmed); absent when the
/// group or the key is missing.
std::optional<QByteArray> value(const QByteArray& content, const QByteArray& key);

/// The file with `key` set to `value`: the group's last line of that key rewritten in place
/// (earlier duplicates, which the reader passes over, are left as they are), or a new line
/// right after the group's header when the key is absent. Absent when there is no group.
std::optional<QByteArray> withValue(const QByteArray& content, const QByteArray& key, const QByteArray& value);

/// The file with every line of the group setting `key` to `value` taken out (with its line
/// break); absent when the group holds no such line.
std::optional<QByteArray> withoutValue(const QByteArray& content, const QByteArray& key, const QByteArray& value);

} // namespace DesktopEntryKeys

} // namespace zelvix::platform
