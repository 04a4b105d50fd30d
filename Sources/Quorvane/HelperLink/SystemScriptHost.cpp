#include "ScriptHost.h"

namespace zelvix {

namespace {

// The application runs no shell as root: every change to the system is a typed operation of
// the daemon (`PrivilegedOperations`), and the daemon installs itself (`HelperInstaller`).
// A script asking for administrator privileges is therefore never built.
class NoRootShell final : public ScriptHost
{
public:
    ScriptOutcome execute(const QString&) override { return ScriptOutcome::notBuiltOutcome(); }
};

} // namespace

ScriptHost& ScriptHost::system()
{
    static NoRootShell noRootShell;
    return noRootShell;
}

} // namespace zelvix
