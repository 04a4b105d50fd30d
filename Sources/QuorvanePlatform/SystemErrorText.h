#pragma once

#include <QString>

namespace zelvix::platform {

/// The system's own description of an error number ("No such file or directory").
/// Thread-safe.
QString systemErrorText(int errorNumber);

} // namespace zelvix::platform
