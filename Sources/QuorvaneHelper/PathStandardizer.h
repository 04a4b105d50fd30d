#pragma once

#include <QString>

namespace zelvix {

/// The standard form of a path, computed from its text alone: a leading "~" becomes the
/// home folder, repeated separators and "." components go, ".." components are resolved
/// in absolute paths (kept in relative ones), and a trailing separator is dropped.
/// Nothing on disk is consulted, so no symbolic link is resolved.
QString standardizePath(const QString& path, const QString& homeDirectory);

} // namespace zelvix
