#pragma once

#include "maintenance/AppLeftoversInspector.h"
#include "maintenance/MaintenanceEnvironment.h"
#include "linux/ProcessToolRunner.h"
#include "linux/FreedesktopTrash.h"

#include <QDir>

#include <chrono>
#include <cstdint>

#include <unistd.h>

namespace zelvix::bench {

/// The cleaners' environment over a generated home: this machine's tools, the given Trash
/// (kept for the process's life by the caller), every place readable.
inline MaintenanceEnvironment maintenanceEnvironmentOver(const QString& home, platform::FreedesktopTrash& trash)
{
    static platform::ProcessToolRunner runner;
    MaintenanceEnvironment env;
    env.paths = platform::HostPaths(QStringLiteral("/"), home);
    env.runner = &runner;
    env.trash = &trash;
    env.hasFullDiskAccess = [] { return true; };
    env.now = [] { return std::chrono::system_clock::now(); };
    const platform::HostPaths paths = env.paths;
    env.scanLeftovers = [paths] { return AppLeftoversInspector(paths).scanLeftovers(); };
    env.temporaryDirectory = QDir::tempPath();
    env.userId = std::uint32_t(::getuid());
    return env;
}

} // namespace zelvix::bench
