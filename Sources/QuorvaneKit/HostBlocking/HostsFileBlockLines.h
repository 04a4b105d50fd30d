#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace zelvix {

/// The blocker's lines in the hosts file: "0.0.0.0", a space, the host, a space and the
/// marker comment, and the edits that add and remove them (the helper daemon writes the file).
namespace HostsFileBlockLines {

inline const QString hostsFile = QStringLiteral("/etc/hosts");
inline const QString marker = QStringLiteral("# Zelvix Guard");

/// "0.0.0.0 example.com # Zelvix Guard".
QString blockLine(const QString& host);

/// The hosts of the block lines of a hosts file, in file order: every line (split at line
/// feeds) that begins with "0.0.0.0" and holds the marker anywhere counts, also when written
/// by hand; its host is its second field split at single spaces. A line without a space, or
/// whose second field is empty, names no host. Nothing when the file is not UTF-8.
std::optional<QStringList> blockedHosts(const QByteArray& contents);
/// The same over the file at `path` (a hosts file), read as it is read; nothing when it
/// cannot be read.
std::optional<QStringList> blockedHostsOfFile(const QString& path);

/// `contents` with the block line of `host` added at the end, the last line first ended with
/// a line feed when it has none, so that line stays as it was.
QByteArray withBlockLine(const QByteArray& contents, const QString& host);
/// `contents` without every line that begins with the block line of `host`, matched as plain
/// text: text after the marker still matches, a line that merely contains the block line
/// does not. Every other byte stays as it was.
QByteArray withoutBlockLines(const QByteArray& contents, const QString& host);

} // namespace HostsFileBlockLines

} // namespace zelvix
