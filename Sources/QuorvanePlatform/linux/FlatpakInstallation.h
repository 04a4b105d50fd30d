#pragma once

#include "LinuxApplication.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace zelvix::platform {

/// The applications of one Flatpak installation folder ("~/.local/share/flatpak" for the
/// user, "/var/lib/flatpak" for the system), read from the folder itself: an application is
/// "app/<id>" whose active deploy has a metadata file naming it; its name, icon and window
/// class come from its exported desktop entry, its version from its AppStream file.
namespace FlatpakInstallation {

/// `mappedRoot` is read; `logicalRoot` is what the records carry. `source` is
/// `flatpakUser` or `flatpakSystem`.
std::vector<LinuxApplication> read(const QString& mappedRoot, const QString& logicalRoot,
                                   LinuxApplication::Source source, const QString& localeName);

/// The "name" of the metadata file's [Application] group; empty when there is none.
QString applicationName(const QByteArray& metadata);
/// The first release's version in an AppStream file; empty when it names none.
QString releaseVersion(const QByteArray& appStream);

} // namespace FlatpakInstallation
} // namespace zelvix::platform
