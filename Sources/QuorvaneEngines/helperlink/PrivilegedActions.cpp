#include "helperlink/PrivilegedActions.h"

#include "texts/Text.h"

namespace zelvix::PrivilegedActions {

#if defined(Q_OS_MACOS)
QString runAppleScript(const QString&)
{
    throw PrivilegedActionError::scriptFailed(t(LocalizedKey::errorAuthScriptFailed));
}
#endif

QString runElevatedShellCommand(const QString&)
{
    throw PrivilegedActionError::scriptFailed(t(LocalizedKey::errorAuthScriptFailed));
}

} // namespace zelvix::PrivilegedActions
