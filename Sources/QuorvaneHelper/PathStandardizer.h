#pragma once

#include <QString>

namespace zelvix {

/// The standard form of a path, computed from its text alone: a leading "~" becomes the
/// home folder, repeated separators and "." components go, ".." components are resolved
/// in absolute paths (kept in relative ones), and a trailing separator is dropped.
/// Nothing on disk is consulted, so no symbolic link is resolved.
QString standardizePath(const QString& path, const QString& homeDirectory);

/// Whether a path reaches the file system byte for byte as it was checked: it holds no
/// NUL (a system call would stop reading there) and nothing the file-name encoding would
/// replace (an unpaired surrogate). Every path argument is refused unless it does.
bool reachesFileSystemUnchanged(const QString& path);

} // namespace zelvix
