#pragma once

#include "NativePath.h"

#include <QString>

namespace zelvix::platform {

/// What a look-up of a path found, links followed.
enum class PathState {
    exists,
    /// Nothing is there: a component is missing, or links go round in a circle.
    missing,
    /// The look-up could not tell (no permission, I/O error, ...).
    unknown,
};

/// Existence tests that follow links, as the file manager's "exists" does. Any thread.
class PathProbe
{
public:
    static PathState state(const QString& path);
    static bool exists(const QString& path) { return state(path) == PathState::exists; }
    /// The same for a path as the file system stores it.
    static PathState state(const NativePath& path);
    static bool exists(const NativePath& path) { return state(path) == PathState::exists; }
};

} // namespace zelvix::platform
