#pragma once

#include "ScriptOutcome.h"

namespace zelvix {

/// Runs the one script the application still sends: the daemon's own installation command
/// as `do shell script ... with administrator privileges` (`LinuxScriptHost`); any other
/// source cannot be built. Blocking; call it off the main thread.
class ScriptHost
{
public:
    virtual ~ScriptHost() = default;
    virtual ScriptOutcome execute(const QString& source) = 0;

    /// The host the application uses.
    static ScriptHost& system();
};

} // namespace zelvix
