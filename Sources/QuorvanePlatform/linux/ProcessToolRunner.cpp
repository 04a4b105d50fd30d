#include "ProcessToolRunner.h"

namespace zelvix::platform {

ToolResult ProcessToolRunner::run(const ToolRequest&)
{
    ToolResult result;
    result.launchError = QStringLiteral("not implemented");
    return result;
}

ToolRunner& ToolRunner::system()
{
    static ProcessToolRunner runner;
    return runner;
}

} // namespace zelvix::platform
