#pragma once

#include "helperlink/PrivilegedActionError.h"

#include <QString>

namespace zelvix {

/// The entry points that once ran scripts and shell commands with administrator rights.
/// This application reaches root only through the helper's typed operations
/// (`PrivilegedOperations`), so none runs anything: each throws `PrivilegedActionError`
/// `scriptFailed` ("Couldn't build the authorization script."). Kept so a caller written
/// against them gets a clear failure instead of a root shell. The script entry point exists
/// only in a Mac build: nothing on this system has a script host to address.
namespace PrivilegedActions {

#if defined(Q_OS_MACOS)
QString runAppleScript(const QString& source);
#endif
QString runElevatedShellCommand(const QString& command);

} // namespace PrivilegedActions

} // namespace zelvix
