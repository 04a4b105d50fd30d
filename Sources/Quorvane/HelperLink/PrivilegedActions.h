#pragma once

#include "PrivilegedActionError.h"

#include <QString>

namespace zelvix {

/// The two entry points that once ran scripts and shell commands with administrator rights.
/// This application reaches root only through the helper's typed operations
/// (`PrivilegedOperations`), so neither runs anything: both throw `PrivilegedActionError`
/// `scriptFailed` ("Couldn't build the authorization script."). Kept so a caller written
/// against them gets a clear failure instead of a root shell.
namespace PrivilegedActions {

QString runAppleScript(const QString& source);
QString runElevatedShellCommand(const QString& command);

} // namespace PrivilegedActions

} // namespace zelvix
