#include "PrivilegedActions.h"

#include "Text.h"

namespace zelvix::PrivilegedActions {

QString runAppleScript(const QString&)
{
    throw PrivilegedActionError::scriptFailed(t(LocalizedKey::errorAuthScriptFailed));
}

QString runElevatedShellCommand(const QString&)
{
    throw PrivilegedActionError::scriptFailed(t(LocalizedKey::errorAuthScriptFailed));
}

} // namespace zelvix::PrivilegedActions
