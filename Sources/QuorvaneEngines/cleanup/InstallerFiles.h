#pragma once

#include <QString>

namespace zelvix::InstallerFiles {

/// Whether a file with this lower-case extension installs software: the Mac's disk images and
/// packages ("dmg", "pkg", "iso", "xip") and this system's packages and bundles ("deb", "rpm",
/// "appimage", "flatpakref"). Listed whatever their size: once installed they are leftovers.
bool isInstaller(const QString& lowerExtension);

} // namespace zelvix::InstallerFiles
