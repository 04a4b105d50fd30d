#include "HelperClient.h"
#include "LinuxScriptHost.h"

namespace zelvix {

ScriptHost& ScriptHost::system()
{
    // Root for the daemon's own installation only; every other change goes to the daemon.
    static LinuxScriptHost administratorShell(platform::ToolRunner::system(), LinuxScriptHost::pkexecPath,
                                              &HelperClient::isInstallerCommand);
    return administratorShell;
}

} // namespace zelvix
