#pragma once

#include <QString>

namespace zelvix::InstallerFiles {

/// Whether a file with this lower-case extension installs software: the Mac's disk images and
/// packages ("dmg", "pkg", "iso", "xip") and this system's packages and bundles ("deb", "rpm",
/// "appimage", "flatpakref"). The junk scan lists these whatever their size (once installed they
/// are leftovers), and the old-installers clean-up and the Desktop's clutter read the same rule.
bool isInstaller(const QString& lowerExtension);

/// The installers the Desktop's clutter also counts: every kind above, and the Mac's other
/// images a download leaves there ("appinstaller", "ipsw", "sparseimage", "toast").
bool isDesktopInstaller(const QString& lowerExtension);

} // namespace zelvix::InstallerFiles
