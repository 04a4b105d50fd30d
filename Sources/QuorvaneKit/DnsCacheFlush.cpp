#include "DnsCacheFlush.h"

#include "SystemToolCommand.h"

namespace zelvix::DnsCacheFlush {

Result run(platform::ToolRunner& runner, const platform::HostPaths& paths)
{
    const platform::ToolResult tool =
        SystemToolCommand::run(runner, paths, resolverTool, {QStringLiteral("flush-caches")}, true);
    if (tool.succeeded())
        return {Result::Outcome::flushed, {}};
    // A tool stopped at its time-out did start: the resolver is there and did not answer.
    if (!tool.launched && !tool.timedOut)
        return {Result::Outcome::notAvailable, {}};
    return {Result::Outcome::failed, tool.standardOutput};
}

} // namespace zelvix::DnsCacheFlush
