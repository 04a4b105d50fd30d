#pragma once

#include <QString>

namespace zelvix::platform {

/// The entries this process itself is moving, renaming or removing right now, so that its
/// own watchers can tell the application's bulk work (Trash moves, vault moves, shredding,
/// uninstalls) from another program doing the same to the user's files. The moving layer
/// notes each path just before it acts; a note lasts `lifetimeSeconds`, long enough for the
/// file events it causes to arrive. Any thread.
namespace OwnFileOperations {

inline constexpr double lifetimeSeconds = 30.0;

/// Notes one path (either side of a move) as this process's own doing.
void note(const QString& path);
/// Whether `path` was noted within the lifetime.
bool isOwn(const QString& path);

} // namespace OwnFileOperations

} // namespace zelvix::platform
