/*
 * Holds the two helpers the platform repairs share: one checks an interface name, the other runs a
 * tool and reduces its result to a bool.
 */
#include "network/NetworkFixes.h"

#include "ToolRunner.h"

namespace zelvix {

bool NetworkFixes::isUsableInterfaceName(const QString& interfaceName)
{
    // A leading "-" could make a tool take the name for an option.
    return !interfaceName.isEmpty() && !interfaceName.startsWith(QLatin1Char('-'));
}

bool NetworkFixes::runsCleanly(platform::ToolRunner& runner, const QString& executable,
                               const QStringList& arguments)
{
    platform::ToolRequest request;
    request.executable = executable;
    request.arguments = arguments;
    return runner.run(request).succeeded();
}

} // namespace zelvix
