/*
 * Runs pmset once and reduces the result to a bool, so a tool that did not start and one that
 * failed look alike.
 */
#include "macos/PmsetLowPowerMode.h"

#include "ToolRunner.h"

namespace zelvix {

bool PmsetLowPowerMode::set(bool enabled, platform::ToolRunner& tools)
{
    platform::ToolRequest request;
    request.executable = toolPath;
    // The -a applies the setting to all power sources, battery and charger alike.
    request.arguments = {QStringLiteral("-a"), QStringLiteral("lowpowermode"),
                         enabled ? QStringLiteral("1") : QStringLiteral("0")};
    return tools.run(request).succeeded();
}

} // namespace zelvix
