#pragma once

#include "ScriptOutcome.h"

namespace zelvix {

/// Runs the AppleScript sources the application builds. There is no AppleScript here:
/// a host recognises the fixed scripts the application sends and carries each out in the
/// Linux way; any other source cannot be built. Blocking; call it off the main thread.
class ScriptHost
{
public:
    virtual ~ScriptHost() = default;
    virtual ScriptOutcome execute(const QString& source) = 0;

    /// The host the application uses.
    static ScriptHost& system();
};

} // namespace zelvix
