#pragma once

#include "HostPaths.h"

#include <QStringList>

#include <cstdint>
#include <optional>

namespace zelvix {

/// What the installed applications take on disk, measured where this system keeps them:
/// the macOS application folders ("/Applications", "~/Applications", which also hold
/// AppImages here, like "~/AppImages"), Flatpak's installed applications (system and user,
/// runtimes left out), Snap's packages, and the programs that the launcher entries start.
/// A program in a folder of its own ("/opt/<vendor>", "/usr/lib/<name>") counts with that
/// folder, one in a shared folder of programs ("/usr/bin") as the file alone; each file is
/// counted once however many entries or places name it. Blocking.
namespace ApplicationSpace {

/// The launcher-entry folders under `paths`, in the XDG default layout: the user's own
/// (and user Flatpak exports), then the system's (Flatpak exports, /usr/local, /usr).
QStringList entryFolders(const platform::HostPaths& paths);

/// The places measured for the entries of `entryFolders`; each a file or folder on the
/// real file system (mapped through `paths`), none inside another.
QStringList measuredPlaces(const platform::HostPaths& paths, const QStringList& entryFolders);

/// The allocated bytes of `measuredPlaces`; absent when there is none, so nothing could
/// be measured.
std::optional<std::int64_t> measure(const platform::HostPaths& paths, const QStringList& entryFolders);

} // namespace ApplicationSpace

} // namespace zelvix
