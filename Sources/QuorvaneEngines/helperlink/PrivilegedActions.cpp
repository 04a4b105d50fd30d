/*
 * Ignores the argument and throws on every call, so no string is ever returned and a caller must
 * expect the error.
 */
#include "helperlink/PrivilegedActions.h"

#include "texts/Text.h"

namespace zelvix::PrivilegedActions {

#if defined(Q_OS_MACOS)
QString runAppleScript(const QString&)
{
    throw PrivilegedActionError::scriptFailed(t("errorAuthScriptFailed"_key));
}
#endif

QString runElevatedShellCommand(const QString&)
{
    throw PrivilegedActionError::scriptFailed(t("errorAuthScriptFailed"_key));
}

} // namespace zelvix::PrivilegedActions
