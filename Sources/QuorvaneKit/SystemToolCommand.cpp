#include "SystemToolCommand.h"

#include <QFile>

#include <unistd.h>

namespace zelvix::SystemToolCommand {

platform::ToolResult run(platform::ToolRunner& runner, const platform::HostPaths& paths, const QString& tool,
                         const QStringList& arguments, bool mergeOutput)
{
    platform::ToolRequest request;
    request.executable = paths.map(tool);
    request.arguments = arguments;
    request.mergeOutput = mergeOutput;
    return runner.run(request);
}

bool succeeds(platform::ToolRunner& runner, const platform::HostPaths& paths, const QString& tool,
              const QStringList& arguments)
{
    return run(runner, paths, tool, arguments).succeeded();
}

bool isInstalled(const platform::HostPaths& paths, const QString& tool)
{
    return ::access(QFile::encodeName(paths.map(tool)).constData(), X_OK) == 0;
}

} // namespace zelvix::SystemToolCommand
