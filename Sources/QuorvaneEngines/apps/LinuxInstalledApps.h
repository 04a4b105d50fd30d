#pragma once

#include "apps/AppUninstallerRecords.h"
#include "HostPaths.h"
#include "linux/LinuxApplication.h"

#include <QStringList>

namespace zelvix::LinuxInstalledApps {

/// The uninstaller's record of a Linux application: who may remove it, the names its data
/// carries, what else is the application itself, its size (what an uninstall frees, or the
/// package's recorded size) and, for one we never remove, the command that would.
InstalledApp fromApplication(const platform::LinuxApplication& app, const platform::HostPaths& paths);

/// Desktop id, reverse-DNS id, program, window class (and an AppImage's name), each once, in
/// that order.
QStringList dataNames(const platform::LinuxApplication& app);

/// What is the application itself in the home besides its id: its desktop entry, its
/// program file and, when the program sits in a folder of the application's own name (whole
/// name, case ignored: "~/opt/foo/bin/foo" gives "~/opt/foo"), that folder; a link to the
/// program is followed once to find that folder. Nothing outside the home, the home itself
/// or a folder programs share ("~/.local/bin", "~/Applications") is ever included.
QStringList ownItems(const platform::LinuxApplication& app, const QStringList& dataNames,
                     const platform::HostPaths& paths);

/// "sudo apt remove vim", "flatpak uninstall --system org.example.App", "sudo snap remove
/// foo"; empty when no package is known.
QString removalCommand(const platform::LinuxApplication& app);

} // namespace zelvix::LinuxInstalledApps
