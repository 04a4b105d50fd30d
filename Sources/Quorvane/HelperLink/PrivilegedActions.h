#pragma once

#include "PrivilegedActionError.h"
#include "ScriptHost.h"

#include <QString>

namespace zelvix {

/// The application's one way to run a script and a shell command as root. Both block
/// until the script has ended, including the time the administrator prompt stays open,
/// so callers run them off the main thread. Errors are `PrivilegedActionError`.
namespace PrivilegedActions {

/// Runs a script and answers its result's string value ("" when it has none).
QString runAppleScript(const QString& source, ScriptHost& host = ScriptHost::system());
/// Runs a shell command as root after the administrator prompt and answers its output.
QString runElevatedShellCommand(const QString& command, ScriptHost& host = ScriptHost::system());

/// The command as the text of a script string: every backslash doubled first, then every
/// double quote preceded by a backslash, so the added backslashes are not doubled again.
QString escapeForAppleScript(const QString& command);
/// `do shell script "<escaped command>" with administrator privileges`.
QString elevatedShellScript(const QString& command);

} // namespace PrivilegedActions

} // namespace zelvix
