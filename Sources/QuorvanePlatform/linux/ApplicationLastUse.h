#pragma once

#include "HostPaths.h"
#include "linux/LinuxApplication.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace zelvix::platform::ApplicationLastUse {

/// Whether the file system holding the (real) path records when files are read: false on a
/// `noatime` mount, whose access times say nothing about use.
using AccessRecording = std::function<bool(const QString& path)>;
bool mountRecordsAccess(const QString& path);

/// When the application was last used, as far as its files tell: the latest of the program
/// file's access time and its desktop entry's (each only where the mount records reads) and,
/// for a Flatpak, the modification time of its data folder ("~/.var/app/<id>"). An AppImage's
/// program is its file. Absent when none of them tells.
std::optional<QDateTime> of(const LinuxApplication& app, const HostPaths& paths,
                            const AccessRecording& recordsAccess = mountRecordsAccess);

} // namespace zelvix::platform::ApplicationLastUse
