#pragma once

#include "RunningApplicationList.h"

namespace zelvix {

/// The running applications of this machine's desktop: launcher entries and X11 windows
/// of the user's processes, with their session-bus names.
namespace RunningDesktopApplications {

/// The one list of this host, made on first use and kept for the whole run.
platform::RunningApplicationList& shared();

} // namespace RunningDesktopApplications

} // namespace zelvix
