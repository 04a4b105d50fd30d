#pragma once

#include "HostPaths.h"
#include "ToolRunner.h"

#include <QString>
#include <QStringList>

namespace zelvix {

/// How the kit's services run the system's tools: from the tool's absolute path (the file
/// under the host's system root), with an explicit argument list, never through a shell.
/// Blocking; any thread.
namespace SystemToolCommand {

/// Runs `tool` with `arguments`; with `mergeOutput` its standard error joins its standard
/// output in one pipe.
platform::ToolResult run(platform::ToolRunner& runner, const platform::HostPaths& paths, const QString& tool,
                         const QStringList& arguments, bool mergeOutput = false);

/// True when `tool` started and exited with status 0.
bool succeeds(platform::ToolRunner& runner, const platform::HostPaths& paths, const QString& tool,
              const QStringList& arguments);

/// True when an executable file is at `tool`'s path on this host.
bool isInstalled(const platform::HostPaths& paths, const QString& tool);

} // namespace SystemToolCommand

} // namespace zelvix
